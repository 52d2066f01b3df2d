#pragma once
// The car form of each robot model, assembled from primitive parts: model 0 a coupe, model 1 a
// heavy armoured truck, model 2 a low wedge racer. The paint is the material "Body_car", whose
// "_Color" is the robot's car colour; "Glass", "Tyre", "Lights" and "Trim" are shared looks.
// The wheels are children "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR" for a vehicle to turn.
// The car faces +z with its wheels on the ground at the origin.
#include <string>

namespace eng {
class GameObject;
}

// Body, cabin and wheels of car model `model` (0..2) in the car colour of robot `model`.
eng::GameObject* build_car_body(int model, const std::string& name,
                                eng::GameObject* parent = nullptr);

// The car form: the body with two bonnet guns and a roof missile pod on its weapon controller.
eng::GameObject* build_robot_car(int model, const std::string& name,
                                 eng::GameObject* parent = nullptr);
