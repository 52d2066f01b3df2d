#pragma once
// The brute "EnemyBrute": a hulking rust-red robot half as big again as a grunt, with an orange
// eye and black spikes; it carries no gun but charges at the player and pounds it with its fists,
// and takes far more to bring down (tuning: the kind "brute" of assets/enemies/kinds.json, its
// health: damage.json).
#include "game/content/enemy_robot_body.hpp"

inline constexpr const char* enemy_brute_prefab = "EnemyBrute";

eng::GameObject* build_enemy_brute();
