#pragma once
// The boss "EnemyBoss": a black-and-gold robot twice a grunt's size with a violet eye, for the
// ends of level groups. It fights in phases (Enemy_Boss): its cannon, then fans of shots, then
// grunt minions at its side; its health shows on the HUD's boss bar (tuning: the kind "boss" of
// assets/enemies/kinds.json, its health: damage.json).
#include "game/content/enemy_robot_body.hpp"

inline constexpr const char* enemy_boss_prefab = "EnemyBoss";

eng::GameObject* build_enemy_boss();
