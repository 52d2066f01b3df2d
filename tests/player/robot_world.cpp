/*
 * Builds the small stage the player tests run on: a ground box, a pitched camera and the game's
 * robot, whose components are looked up once and kept as plain pointers. The world member owns the
 * simulation, and tests advance it in fixed steps through frames() after setting input.
 */
#include "tests/player/robot_world.hpp"

#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/platform/log.hpp"
#include "game/core/layers.hpp"
#include "game/scenes/gameplay_world.hpp"

namespace test {

RobotWorld::RobotWorld(float camera_yaw) {
    eng::Construction batch;
    // One metre thick around -0.5, so the walking surface is at y = 0.
    block("Ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
    camera = eng::GameObject::create("Cam");
    camera->transform().set_rotation(eng::euler(20.0f, camera_yaw, 0.0f));
    camera->transform().set_position(camera->transform().forward() * -5.0f +
                                     eng::Vector3(0.0f, 2.0f, 0.0f));
    robot = build_player_robot(nullptr, eng::Vector3(0.0f), &camera->transform());
    character = robot->get_component<ThirdPersonCharacter>();
    control = robot->get_component<ThirdPersonUserControl>();
    body = robot->get_component<eng::Rigidbody>();
    animator = robot->get_component<eng::Animator>();
    capsule = robot->get_component<eng::CapsuleCollider>();
}

void RobotWorld::frames(int n) {
    for (int i = 0; i < n; ++i)
        world.frame(frame_seconds);
}

float RobotWorld::yaw() const {
    // Folds the angle into the signed range, so a slight left turn reads as -10 and not 350.
    return eng::delta_angle(0.0f, robot->transform().euler_angles().y);
}

eng::GameObject* RobotWorld::block(const std::string& name, const eng::Vector3& center,
                                   const eng::Vector3& size) {
    eng::GameObject* obj = eng::GameObject::create(name);
    obj->set_layer(Layers::Environment);
    obj->transform().set_position(center);
    obj->add_component<eng::BoxCollider>()->set_size(size);
    return obj;
}

std::vector<std::string> RobotWorld::errors_since(std::uint64_t seq) const {
    std::vector<std::string> out;
    // Keeps only error lines logged after the given sequence number.
    for (const eng::log::Line& l : eng::log::lines_since(seq))
        if (l.level == eng::log::Level::error)
            out.push_back(l.text);
    return out;
}

}  // namespace test
