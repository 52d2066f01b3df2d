#pragma once
// The player's forms in the gameplay scene besides the robots: each model's car in
// "Player_Car_components", the snake in "Player_Snake_components" (both containers hidden until
// the form switcher shows them), each model's two transformation objects in "Transformations"
// (hidden), the lighting and sky set-ups (one per sky preset, hidden), and on the object
// "Player" the GamePlayManager that picks the session's model and dresses it all in the robot's
// skin, the Selected_Player that puts the robot's whole materials on the model's main
// renderers, and the form switcher (Transformation_Handler) over the three containers.
#include <array>

#include "engine/math/vector.hpp"

namespace eng {
class GameObject;
}
class GamePlayManager;
class Transformation_Handler;

struct GameplayForms {
    std::array<eng::GameObject*, 3> robots{};
    std::array<eng::GameObject*, 3> cars{};
    eng::GameObject* snake = nullptr;
    std::array<eng::GameObject*, 3> robot_to_car{};
    std::array<eng::GameObject*, 3> robot_to_snake{};
    eng::GameObject* robot_container = nullptr;
    eng::GameObject* car_container = nullptr;
    eng::GameObject* snake_container = nullptr;
    GamePlayManager* manager = nullptr;
    Transformation_Handler* switcher = nullptr;
};

// The forms beside the robots (one per model, children of `robot_container`), all at `position`.
GameplayForms build_gameplay_forms(eng::GameObject* robot_container,
                                   const std::array<eng::GameObject*, 3>& robots,
                                   const eng::Vector3& position);
