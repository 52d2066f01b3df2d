/*
 * Watches the player for the action the tutorial is waiting for and reports it. update() takes the
 * due step from the tutorial, notes where the form stood when that step was first watched, and
 * asks seen() about the matching action, which reads the form's own components and the form
 * switcher. The step number is only read here, so a step stays the one watched until GameTutorial
 * moves on.
 */
#include "game/level/tutorial_steps.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/log.hpp"
#include "game/core/animator_parameters.hpp"
#include "game/level/game_tutorial.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/third_person_character.hpp"
#include "game/player/transformation_handler.hpp"

std::optional<TutorialAction> tutorial_action_named(std::string_view name) {
    constexpr std::pair<std::string_view, TutorialAction> names[] = {
        {"move", TutorialAction::move},           {"jump", TutorialAction::jump},
        {"punch", TutorialAction::punch},         {"aim_and_shoot", TutorialAction::aim_and_shoot},
        {"transform", TutorialAction::transform}, {"snake", TutorialAction::snake},
        {"robot", TutorialAction::robot},
    };
    // The match is exact and case-sensitive.
    for (const auto& [n, action] : names)
        if (n == name)
            return action;
    return std::nullopt;
}

void TutorialSteps::describe(eng::ClassDescriber& d) {
    d.field("moveDistance", &TutorialSteps::moveDistance);
}

void TutorialSteps::update() {
    GameTutorial* t = tutorial.get();
    Transformation_Handler* f = forms.get();
    eng::GameObject* form = f ? f->CurrentPlayer.get() : nullptr;
    // Paused, between messages, or no player: nothing the player does now is a step.
    if (!t || !form || !t->nextMsg || eng::Time::time_scale() <= 0.0f)
        return;
    const int step = t->x;
    // Steps count from 1: with 7 actions, 1 to 7 are valid and 8 is reported as an error.
    if (step < 1 || static_cast<std::size_t>(step) > Actions.size()) {
        eng::log::errorf("TutorialSteps: Actions has no entry for step {} ({} entries) !", step,
                         Actions.size());
        tutorial.reset();  // reported once; the tutorial waits for nothing it can be given
        return;
    }
    // Runs once per step, before the check below, so walking done between messages does not count
    // toward the move step.
    if (armed_step_ != step) {
        armed_step_ = step;
        from_ = form->transform().position();
    }
    if (seen(Actions[static_cast<std::size_t>(step - 1)], *form, *f))
        t->ShowInstruction(step);
}

bool TutorialSteps::seen(TutorialAction action, eng::GameObject& form,
                         const Transformation_Handler& forms) const {
    auto* fighter = form.get_component<PlayerController>();
    switch (action) {
        case TutorialAction::move: {
            // This is the straight line from the start, not the path walked: 2 m along x and 2.5 m
            // along z give about 3.2 m, enough for the default 3.
            const eng::Vector3 d = form.transform().position() - from_;
            return std::hypot(d.x, d.z) >= moveDistance;
        }
        case TutorialAction::jump: {
            auto* walker = form.get_component<ThirdPersonCharacter>();
            // Only the ground flag is read, so leaving the ground by a fall counts too.
            return walker && !walker->m_IsGrounded;
        }
        case TutorialAction::punch:
            // Having melee as the attack type is not enough; the animator's Melee flag must be on
            // as well.
            return fighter && fighter->anime && fighter->Attack == AttackType::Melee &&
                   fighter->anime->get_bool(robot_parameters::Melee);
        case TutorialAction::aim_and_shoot:
            return fighter && fighter->shootingMode && fighter->groundShooting;
        case TutorialAction::transform:
            // The car and the snake have no robot combat.
            return fighter == nullptr;
        case TutorialAction::snake:
            return forms.form() == PlayerForm::snake && !forms.transforming();
        case TutorialAction::robot:
            // A change still under way does not count, and the current form must also carry a
            // PlayerController.
            return forms.form() == PlayerForm::robot && !forms.transforming() && fighter;
    }
    return false;
}
