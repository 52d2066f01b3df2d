#pragma once
// A small test rig built in code: a body with a left arm and clips that pose it.
#include <memory>
#include <string>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "tests/support/frame_step.hpp"

namespace test {

// "Robot" at the origin with "Shoulder" (at 0.3, 1.5, 0), "Shoulder/Elbow" (0.3 further along
// x) and "Shoulder/Elbow/Hand" (bent forward). The Animator is added, without a controller.
struct Rig {
    eng::GameObject* body = nullptr;
    eng::Transform* shoulder = nullptr;
    eng::Transform* elbow = nullptr;
    eng::Transform* hand = nullptr;
    eng::Animator* animator = nullptr;
};
Rig make_rig(const std::string& name = "Robot");

// A clip that holds the shoulder turned `degrees` about x for its whole length.
std::shared_ptr<eng::AnimationClip> pose_clip(const std::string& name, float degrees,
                                              float length = 1.0f, bool loop = true);
// The shoulder's local angle about x, in degrees (-180..180).
float shoulder_angle(const Rig& rig);

void run_frames(eng::World& world, int frames);

}  // namespace test
