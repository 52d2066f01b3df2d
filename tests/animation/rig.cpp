/*
 * Builds the arm rig that the animation tests share, makes constant-pose clips for it and steps
 * the world at a fixed rate.
 */
#include "tests/animation/rig.hpp"

#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"

namespace test {

Rig make_rig(const std::string& name) {
    Rig r;
    r.body = eng::GameObject::create(name);
    // Clip tracks and IK paths refer to these objects by name, so renaming one means changing
    // those strings too.
    auto* shoulder = eng::GameObject::create("Shoulder", r.body);
    auto* elbow = eng::GameObject::create("Elbow", shoulder);
    auto* hand = eng::GameObject::create("Hand", elbow);
    r.shoulder = &shoulder->transform();
    r.elbow = &elbow->transform();
    r.hand = &hand->transform();
    r.shoulder->set_local_position({0.3f, 1.5f, 0.0f});
    r.elbow->set_local_position({0.3f, 0.0f, 0.0f});
    // The z offset keeps the arm bent at rest: the hand is about 0.570 m from the shoulder,
    // against 0.5915 m when straight.
    r.hand->set_local_position({0.25f, 0.0f, 0.15f});
    r.animator = r.body->add_component<eng::Animator>();
    return r;
}

std::shared_ptr<eng::AnimationClip> pose_clip(const std::string& name, float degrees, float length,
                                              bool loop) {
    auto clip = std::make_shared<eng::AnimationClip>(name, length, loop);
    clip->add_rotation_key("Shoulder", 0.0f, eng::euler(degrees, 0.0f, 0.0f));
    clip->add_rotation_key("Shoulder", length, eng::euler(degrees, 0.0f, 0.0f));
    return clip;
}

float shoulder_angle(const Rig& rig) {
    // Wraps the angle around zero, so 350 reads as -10.
    return eng::delta_angle(0.0f, rig.shoulder->local_euler_angles().x);
}

void run_frames(eng::World& world, int frames) {
    for (int i = 0; i < frames; ++i)
        world.frame(frame_dt);
}

}  // namespace test
