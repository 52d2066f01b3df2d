#pragma once
// Reports the tutorial's steps from what the player really does: each frame it looks at the
// player's current form for the action the due step asks for (walking a few metres from where
// the step began, leaving the ground, throwing a punch, firing in aim mode, changing form, being
// the snake, being the robot again) and,
// when it sees it, calls GameTutorial.ShowInstruction with that step. Nothing counts while the
// game is paused or between messages.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

class GameTutorial;
class Transformation_Handler;

enum class TutorialAction { move, jump, punch, aim_and_shoot, transform, snake, robot };

// "move", "jump", "punch", "aim_and_shoot", "transform", "snake", "robot"; none for another
// name.
std::optional<TutorialAction> tutorial_action_named(std::string_view name);

class TutorialSteps : public eng::Behaviour {
    ENG_COMPONENT(TutorialSteps)
    static void describe(eng::ClassDescriber& d);

    std::vector<TutorialAction> Actions;  // step n asks for Actions[n - 1]
    eng::Ref<GameTutorial> tutorial;
    eng::Ref<Transformation_Handler> forms;
    float moveDistance = 3.0f;  // metres on the ground from where the move step began

    void update() override;

  private:
    bool seen(TutorialAction action, eng::GameObject& form,
              const Transformation_Handler& forms) const;
    int armed_step_ = 0;  // the step whose starting place is in from_
    eng::Vector3 from_{0.0f};
};
