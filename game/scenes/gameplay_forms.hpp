#pragma once
// The player's forms in the gameplay scene besides the robots: each model's car and its two
// transformation objects, the snake (all hidden at the spawn place until the form switcher
// shows them), the lighting and sky set-ups (one per sky preset, hidden), and the
// GamePlayManager that picks the session's model and dresses it all in the robot's skin, with
// the Selected_Player that puts the robot's whole materials on the model's main renderers.
#include <array>

#include "engine/math/vector.hpp"

namespace eng {
class GameObject;
}
class GamePlayManager;

struct GameplayForms {
    std::array<eng::GameObject*, 3> robots{};
    std::array<eng::GameObject*, 3> cars{};
    eng::GameObject* snake = nullptr;
    std::array<eng::GameObject*, 3> robot_to_car{};
    std::array<eng::GameObject*, 3> robot_to_snake{};
    GamePlayManager* manager = nullptr;
};

// The forms below `parent` (robots already there, one per model) and the manager on it.
GameplayForms build_gameplay_forms(eng::GameObject* parent,
                                   const std::array<eng::GameObject*, 3>& robots,
                                   const eng::Vector3& position);
