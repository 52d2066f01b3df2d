#pragma once
// What makes a robot model fight, added to a model given its bones: the hit boxes (both fists,
// both feet, the sword, the body) as triggers with HitBoxDamage below the model's first child;
// the gun held at the chest with its grips for the hands, muzzle, bullet stream and flash; the
// sword in the right hand; the fist's trail; the aim pivot and the over-the-shoulder camera
// mount; the energy-ball launcher and a weapon controller with the shoulder missile; the damage
// receiver; IKControl; and the PlayerController with every reference that belongs to the robot
// (the scene adds the camera, the controls and the crosshair).
#include <string>

namespace eng {
class GameObject;
class MeleeWeaponTrail;
class ParticleSystem;
class Transform;
class WeaponController;
class WeaponLauncher;
}  // namespace eng
class PlayerController;

struct CombatBones {
    eng::Transform* upper_body = nullptr;  // bent with the aim's pitch
    eng::Transform* chest = nullptr;       // carries the gun
    eng::Transform* hand[2] = {};          // left, right
    eng::Transform* foot[2] = {};
    std::string hand_path[2];  // the hands' paths below the robot, for IK
};

// The bones of robot_model.hpp's skeleton, which every robot model shares.
CombatBones robot_combat_bones(eng::GameObject& robot);

struct RobotCombatRig {
    PlayerController* controller = nullptr;
    eng::GameObject* gun = nullptr;
    eng::Transform* muzzle = nullptr;
    eng::GameObject* sword = nullptr;
    eng::Transform* aim_pivot = nullptr;
    eng::Transform* aim_mount = nullptr;
    eng::WeaponLauncher* energy_ball = nullptr;
    eng::WeaponController* weapons = nullptr;
};

// `weight` above 1 makes the robot's own attack clips wider and slower.
RobotCombatRig add_robot_combat_rig(eng::GameObject& robot, const CombatBones& bones,
                                    float weight = 1.0f);
