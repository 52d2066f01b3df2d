/*
 * Builds the grunt from the shared robot body, arms it with the cannon and applies the tuning of
 * the kind "grunt".
 */
#include "game/content/enemy_robot.hpp"

#include "engine/core/game_object.hpp"
#include "game/content/enemy_kinds.hpp"

eng::GameObject* build_enemy_robot() {
    // No scale is given, so the look's default applies, and add_enemy_parts sizes the agent by it.
    eng::GameObject* robot = build_enemy_robot_body({.name = enemy_robot_prefab,
                                                     .finish = "enemy",
                                                     .hull = {0.2f, 0.21f, 0.24f, 1.0f},
                                                     .joint = {0.08f, 0.08f, 0.09f, 1.0f},
                                                     .eye = {1.0f, 0.15f, 0.05f, 1.0f},
                                                     .spike = {0.55f, 0.08f, 0.06f, 1.0f}});
    add_enemy_cannon(*robot);
    apply_enemy_kind(*robot, enemy_kind("grunt"), level_difficulty());
    return robot;
}
