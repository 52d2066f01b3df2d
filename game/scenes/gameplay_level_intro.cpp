/*
 * Dresses the controller's start panel with a card, a closing button and the Instruction_Panel
 * that writes its text. The panel and text handles must be bound before the call; if either is
 * empty, nothing is added.
 */
#include "game/scenes/gameplay_level_intro.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/text.hpp"
#include "game/content/level_instructions.hpp"
#include "game/level/instruction_panel.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/first_person_view.hpp"
#include "game/scenes/ui_build.hpp"

void build_level_intro(Zorva_GameController& controller) {
    Game_Dialogues& d = controller.Game_Elements;
    eng::GameObject* panel = d.levelStart_instructionsObjective_panel.get();
    eng::Text* text = d.levelStart_instructionsObjective_text.get();
    if (!panel || !text)
        return;
    eng::Image* card = ui_build::image("Card", panel, {0.06f, 0.08f, 0.12f, 0.8f}, {});
    // The card is created after the text, so it is moved to the first place among its siblings to
    // draw behind it.
    card->game_object().transform().set_sibling_index(0);
    text->alignment = eng::TextAnchor::middle_center;
    eng::Button* ok =
        ui_build::button("OkBtn", panel, "GO", {{1.0f, 0.5f}, {-75.0f, 0.0f}, {120.0f, 90.0f}});
    ok->on_click.add_listener(eng::set_active_call(*panel, false));

    auto* intro = panel->add_component<Instruction_Panel>();
    intro->Instruction_Text_Box = text;
    // The choice is made once, while building: a first-person level gets its instructions passed
    // through first_person_titles.
    intro->Level_Instruction_Text = FirstPersonView::first_person_level()
                                        ? first_person_titles(load_level_instructions())
                                        : load_level_instructions();
    intro->freeModeIns = free_mode_start_text;
}
