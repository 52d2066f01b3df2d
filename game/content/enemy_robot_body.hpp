#pragma once
// The body every robot-type enemy kind is built on: a hunched walker with a horned head, an eye
// slit, spiked shoulders and a cannon for a right forearm, built from primitive parts in the
// kind's own finishes and size. Its animator plays the controller "EnemyRobot": bools "Run" and
// "Shoot", float "Speed" (metres per second on the ground); states "Locomotion" (idle 0 / walk
// 3.5 by "Speed"), "Run" and "Shoot" (the cannon raised, recoiling). It carries the parts of
// every enemy (enemy_parts.hpp), its health amounts those of the prefab named as the look.
#include <memory>

#include "engine/animation/animator_controller.hpp"
#include "engine/math/color.hpp"

namespace eng {
class GameObject;
}
class Enemy_Gun;

inline constexpr const char* enemy_robot_muzzle = "Hips/Spine/Chest/RightUpperArm/Cannon/Muzzle";

// How one kind looks: its finishes' names ("Hull_<finish>", ...) and colours, and its size.
struct EnemyRobotLook {
    const char* name;    // the object's and the prefab's
    const char* finish;  // the materials'
    eng::Color hull, joint, eye, spike;
    float scale = 1.0f;
};

std::shared_ptr<const eng::AnimatorController> enemy_robot_controller();

// The body, its animator and the parts of every enemy, scaled by the look.
eng::GameObject* build_enemy_robot_body(const EnemyRobotLook& look);

// The launcher at the cannon's mouth (the child at `muzzle`) and the Enemy_Gun that aims and
// fires it (the "Bullet").
Enemy_Gun* add_enemy_cannon(eng::GameObject& robot, const char* muzzle = enemy_robot_muzzle);
