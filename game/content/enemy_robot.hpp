#pragma once
// The robot-type enemy "EnemyRobot": a hunched gunmetal walker with a horned head, a red eye slit,
// spiked shoulders and a cannon for a right forearm, built from primitive parts. Its animator
// plays the controller "EnemyRobot": bools "Run" and "Shoot", float "Speed" (metres per second
// on the ground); states "Locomotion" (idle 0 / walk 3.5 by "Speed"), "Run" and "Shoot" (the
// cannon raised, recoiling). Its Enemy_Gun fires the "Bullet" from a launcher at the cannon's
// muzzle. Parts of every enemy: enemy_parts.hpp.
#include <memory>

#include "engine/animation/animator_controller.hpp"

namespace eng {
class GameObject;
}

inline constexpr const char* enemy_robot_prefab = "EnemyRobot";
inline constexpr const char* enemy_robot_muzzle = "Hips/Spine/Chest/RightUpperArm/Cannon/Muzzle";

std::shared_ptr<const eng::AnimatorController> enemy_robot_controller();

eng::GameObject* build_enemy_robot();
