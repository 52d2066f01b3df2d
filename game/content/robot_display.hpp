#pragma once
// A robot's display model for the menus: its robot model (robot index modulo 3) standing idle,
// with the head of the heavy model in the robot's own skin. The body's "_robot" materials are
// dressed by whoever shows it (the player selection repaints them per robot).
#include <string>

namespace eng {
class GameObject;
}

eng::GameObject* build_robot_display(int robot, const std::string& name, eng::GameObject* parent);
