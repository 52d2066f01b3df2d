#pragma once
// The gunner "EnemyGunner": a lean sand-and-teal robot with a cyan eye that opens fire from
// range and keeps it, running sideways across the player's line and backing off when the player
// comes near (tuning: the kind "gunner" of assets/enemies/kinds.json).
#include "game/content/enemy_robot_body.hpp"

inline constexpr const char* enemy_gunner_prefab = "EnemyGunner";

eng::GameObject* build_enemy_gunner();
