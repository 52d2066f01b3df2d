/*
 * Gives physics tests a world together with helpers that build colliders and advance time. A box
 * is a collider without a body, while a ball also carries a Rigidbody. The helpers do not step the
 * world, so nothing is simulated until a test calls run.
 */
#pragma once
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "tests/support/frame_step.hpp"

namespace test {

// A world with helpers that lay out boxes and balls.
class PhysicsTest : public ::testing::Test {
  protected:
    eng::World world;

    // The position is the box's centre and the size its full edge lengths: at z 6 with size 1, the
    // near face lies at 5.5.
    eng::GameObject* box(const std::string& name, const eng::Vector3& pos, const eng::Vector3& size,
                         int layer = 0, bool trigger = false) {
        eng::GameObject* obj = eng::GameObject::create(name);
        obj->set_layer(layer);
        obj->transform().set_position(pos);
        auto* c = obj->add_component<eng::BoxCollider>();
        c->set_size(size);
        c->set_trigger(trigger);
        return obj;
    }

    eng::Rigidbody* ball(const std::string& name, const eng::Vector3& pos, float radius = 0.5f) {
        eng::GameObject* obj = eng::GameObject::create(name);
        obj->transform().set_position(pos);
        obj->add_component<eng::SphereCollider>()->set_radius(radius);
        return obj->add_component<eng::Rigidbody>();
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.frame(frame_dt);
    }
};

}  // namespace test
