#pragma once
// The grunt "EnemyRobot", today's enemy robot: a gunmetal walker with a red eye slit that walks
// up to its attack radius and shoots the cannon (body: enemy_robot_body.hpp, tuning: the kind
// "grunt" of assets/enemies/kinds.json). Parts of every enemy: enemy_parts.hpp.
#include "game/content/enemy_robot_body.hpp"

inline constexpr const char* enemy_robot_prefab = "EnemyRobot";

eng::GameObject* build_enemy_robot();
