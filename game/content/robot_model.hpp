#pragma once
// The three robot models, assembled from primitive meshes: one skeleton of named bones that the
// locomotion clips move, each model's own armour on the bones, and the locomotion animator
// controller. Model 0 is the all-rounder; model 1 the heavy, with broad shoulders and a helmet
// whose material is "Head"; model 2 the agile, slim, with fins, blades and shin guards of a
// second body material "Plates_robot2". The other materials are "Armour_robot", "Frame_robot"
// and "Visor_robot"; all carry a skin atlas (skin_textures.hpp) in "_MainTex".
//
// Skeleton (paths below the robot object; the origin is between the feet):
//   Hips, Hips/Spine, Hips/Spine/Chest, Hips/Spine/Chest/Head,
//   Hips/Spine/Chest/{Left,Right}UpperArm/{Left,Right}LowerArm/{Left,Right}Hand,
//   Hips/{Left,Right}UpperLeg/{Left,Right}LowerLeg/{Left,Right}Foot
//
// Controller "RobotLocomotion": floats "Forward", "Turn", "Jump", "JumpLeg", bools "OnGround" and
// "Crouch"; states "Grounded" (idle 0 / walk 0.5 / run 1 by "Forward", root motion in walk and
// run), "Crouching" (by "Forward"), "Airborne" and "Airborne Right" (by "Jump"; the one entered
// follows the leading leg in "JumpLeg"), and the fighting states of robot_attack_animation.hpp.
// The walk and run clips send "LeftFoot" and "RightFoot" as each foot strikes; the robot's
// RobotSounds plays them on its own audio source.
#include <memory>
#include <string>

#include "engine/animation/animator_controller.hpp"

namespace eng {
class GameObject;
}

struct RobotLocomotion {
    static constexpr float cycle_length = 1.0f;  // seconds of every ground clip
    static constexpr float walk_speed = 2.5f;    // metres per second of root motion
    static constexpr float run_speed = 5.0f;
    static constexpr float crouch_speed = 1.2f;
    static constexpr float height = 2.0f;
    static constexpr float radius = 0.4f;
};

// The shared locomotion controller (built once per process).
std::shared_ptr<const eng::AnimatorController> robot_locomotion_controller();

// The bones and armour of robot model `model` (0..2) alone, standing, in the skin of robot
// `model`: what the transformation objects pose.
eng::GameObject* build_robot_body(int model, const std::string& name,
                                  eng::GameObject* parent = nullptr);

// Robot model `model` (0..2) under `parent` with its Animator playing the locomotion controller,
// dressed in the skin of robot `model` (each model's first robot).
eng::GameObject* build_robot_model(int model, const std::string& name,
                                   eng::GameObject* parent = nullptr);
