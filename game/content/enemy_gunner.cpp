/*
 * Builds the gunner from the shared robot body at 0.9 scale, arms it with the cannon, adds
 * Enemy_Strafe and then applies the tuning of the kind "gunner".
 */
#include "game/content/enemy_gunner.hpp"

#include "engine/core/game_object.hpp"
#include "game/content/enemy_kinds.hpp"
#include "game/enemies/enemy_strafe.hpp"

eng::GameObject* build_enemy_gunner() {
    eng::GameObject* robot = build_enemy_robot_body({.name = enemy_gunner_prefab,
                                                     .finish = "gunner",
                                                     .hull = {0.72f, 0.62f, 0.42f, 1.0f},
                                                     .joint = {0.1f, 0.3f, 0.32f, 1.0f},
                                                     .eye = {0.2f, 0.95f, 1.0f, 1.0f},
                                                     .spike = {0.12f, 0.5f, 0.52f, 1.0f},
                                                     .scale = 0.9f});
    add_enemy_cannon(*robot);
    robot->add_component<Enemy_Strafe>();
    // Both Enemy_Gun, from add_enemy_cannon, and Enemy_Strafe must be on the robot by now, since
    // values for absent components are dropped silently.
    apply_enemy_kind(*robot, enemy_kind("gunner"), level_difficulty());
    return robot;
}
