#pragma once
// The two transformation objects of each robot model, shown while the robot turns into its car
// or its snake: the model's robot body and the other form's body, with an animator whose
// states, transformation_seconds long and played by name, fold the robot down into the car
// ("Robo_to_Car") and back ("Car_to_Robo"), or sink it while the snake rises from where it stood
// ("Robo_to_Snake") and back ("Snake_to_Robo").
//
// Robot-to-car: "<name>/Robot" (the robot's "_robot" materials), "<name>/Car" (the car's
// "Body_car"), and the bonnet folded onto the robot's back, "<name>/Robot/Hips/Spine/Chest/Hull",
// whose material "Hull_car_robot" takes both the car colour and the robot skin.
// Robot-to-snake: "<name>/Robot" and "<name>/Snake" (the snake's materials).
#include <string>

namespace eng {
class GameObject;
}

inline constexpr float transformation_seconds = 1.5f;

eng::GameObject* build_robot_to_car(int model, const std::string& name,
                                    eng::GameObject* parent = nullptr);
eng::GameObject* build_robot_to_snake(int model, const std::string& name,
                                      eng::GameObject* parent = nullptr);
