/*
 * Builds the brute from the shared robot body and gives it Enemy_Melee in place of a cannon, then
 * applies the tuning of the kind "brute".
 */
#include "game/content/enemy_brute.hpp"

#include "engine/core/game_object.hpp"
#include "game/content/enemy_kinds.hpp"
#include "game/enemies/enemy_melee.hpp"

eng::GameObject* build_enemy_brute() {
    eng::GameObject* robot = build_enemy_robot_body({.name = enemy_brute_prefab,
                                                     .finish = "brute",
                                                     .hull = {0.55f, 0.16f, 0.08f, 1.0f},
                                                     .joint = {0.12f, 0.1f, 0.09f, 1.0f},
                                                     .eye = {1.0f, 0.55f, 0.05f, 1.0f},
                                                     .spike = {0.06f, 0.06f, 0.07f, 1.0f},
                                                     .scale = 1.45f});
    robot->add_component<Enemy_Melee>();
    // Enemy_Melee must already be attached to receive its damage, interval and reach; the kind's
    // shot values find no gun here and are skipped.
    apply_enemy_kind(*robot, enemy_kind("brute"), level_difficulty());
    return robot;
}
