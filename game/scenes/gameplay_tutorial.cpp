/*
 * Builds the career tutorial from its authored data: a hidden panel with one hidden message per
 * step, and an object under the tutorial level's root that holds the components running it.
 * Everything that can rule the tutorial out is checked before the first object is created, so an
 * early return leaves nothing half built in the scene. The level list in the controller must
 * therefore be filled before this runs.
 */
#include "game/scenes/gameplay_tutorial.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/tutorial_content.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/game_tutorial.hpp"
#include "game/level/tutorial_steps.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/first_person_view.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/ui_build.hpp"

void build_tutorial(Zorva_GameController& controller, eng::GameObject& canvas,
                    Transformation_Handler* forms) {
    const GameManager& gm = GameManager::Instance();
    if (gm.freeMode || gm.survivalMode)
        return;
    const std::optional<AuthoredTutorial> authored = load_tutorial();
    if (!authored)
        return;
    // First-person levels take their own selection of steps, which can come out empty even when
    // the authored list is not.
    const std::vector<TutorialStep> taken =
        FirstPersonView::first_person_level() ? authored->first_person_steps() : authored->steps;
    if (taken.empty()) {
        eng::log::errorf("Tutorial: no step has a first-person message; no tutorial on level {}",
                         authored->level);
        return;
    }
    // Authored levels count from 1 and the list from 0, so level 1 is entry 0. A level of 0 gives
    // -1 and is refused here; the bounds tests must stay ahead of the indexing that reads
    // LevelObject.
    const int entry = authored->level - 1;
    if (entry < 0 || static_cast<std::size_t>(entry) >= controller.Levels.size() ||
        !controller.Levels[static_cast<std::size_t>(entry)].LevelObject) {
        eng::log::errorf("Tutorial: career level {} is not in the level list; no tutorial",
                         authored->level);
        return;
    }
    eng::GameObject* level = controller.Levels[static_cast<std::size_t>(entry)].LevelObject.get();

    // Below the level's banner, clear of the objectives panel, the minimap, the robot and the
    // controls.
    eng::GameObject* panel = ui_build::panel("TutorialPanel", &canvas, true,
                                             {{0.5f, 1.0f}, {0.0f, -340.0f}, {640.0f, 150.0f}});
    eng::Image* card = ui_build::image("Card", panel, {0.08f, 0.1f, 0.16f, 0.78f}, {});
    // Neither the card nor the messages take presses, so touches pass through to the controls.
    card->raycast_target = false;
    auto* tutorial = eng::GameObject::create("Tutorial", level)->add_component<GameTutorial>();
    auto* steps = tutorial->game_object().add_component<TutorialSteps>();
    steps->tutorial = tutorial;
    steps->forms = forms;
    // Instruction and Actions are filled in the same pass, so index i in one belongs to index i in
    // the other; a step skipped in only one list would pair messages with the wrong actions.
    int n = 0;
    for (const TutorialStep& step : taken) {
        eng::Text* message = ui_build::text("Message " + std::to_string(++n), panel, step.text,
                                            {{0.5f, 0.5f}, {}, {610.0f, 140.0f}}, 28);
        message->alignment = eng::TextAnchor::middle_center;
        message->raycast_target = false;
        message->game_object().set_active(false);
        tutorial->Instruction.emplace_back(&message->game_object());
        steps->Actions.push_back(step.action);
    }
    panel->set_active(false);
    tutorial->MsgPanel = panel;
}
