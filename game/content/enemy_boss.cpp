/*
 * Builds the boss on the shared robot body at twice the size, adds the cannon and Enemy_Boss, then
 * applies the tuning of the kind "boss".
 */
#include "game/content/enemy_boss.hpp"

#include "engine/core/game_object.hpp"
#include "game/content/enemy_kinds.hpp"
#include "game/content/enemy_robot.hpp"
#include "game/enemies/enemy_boss.hpp"

eng::GameObject* build_enemy_boss() {
    eng::GameObject* robot = build_enemy_robot_body({.name = enemy_boss_prefab,
                                                     .finish = "boss",
                                                     .hull = {0.07f, 0.07f, 0.08f, 1.0f},
                                                     .joint = {0.75f, 0.58f, 0.16f, 1.0f},
                                                     .eye = {0.75f, 0.2f, 1.0f, 1.0f},
                                                     .spike = {0.9f, 0.7f, 0.2f, 1.0f},
                                                     .scale = 2.0f});
    add_enemy_cannon(*robot);
    robot->add_component<Enemy_Boss>()->MinionPrefab = enemy_robot_prefab;
    // Comes last because it sets values on components already attached: run before Enemy_Boss is
    // added, the phase and minion values would not reach it.
    apply_enemy_kind(*robot, enemy_kind("boss"), level_difficulty());
    return robot;
}
