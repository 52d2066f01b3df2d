// Particles that strike colliders: where, who hears of it, and what is passed through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/addons/particle_collision.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// Writes down the objects its object's particles struck, once per call.
class StrikeListener : public eng::Behaviour {
    ENG_COMPONENT(StrikeListener)
    static void describe(eng::ClassDescriber&) {}
    void on_particle_collision(GameObject& other) override { struck.push_back(other.name()); }
    std::vector<std::string> struck;
};

// A stream firing along +Z from the origin at 30 m/s, ten tracers a second, and a wall 6 m on.
struct StreamWorld {
    eng::World world;
    GameObject* wall = nullptr;
    eng::ParticleSystem* stream = nullptr;
    eng::ParticleCollision* collision = nullptr;
    StrikeListener* listener = nullptr;

    StreamWorld() {
        wall = GameObject::create("Wall");
        // The box is 1 m deep and centred at 6.5, so its near face is at 6.
        wall->transform().set_position({0.0f, 0.0f, 6.5f});
        wall->add_component<eng::BoxCollider>()->set_size({4.0f, 4.0f, 1.0f});
        GameObject* gun = GameObject::create("Gun");
        stream = gun->add_component<eng::ParticleSystem>();
        // World space makes particle positions world coordinates, which farthest compares with the
        // wall.
        stream->simulation_space = eng::SimulationSpace::world;
        stream->start_speed = 30.0f;
        stream->start_lifetime = 1.0f;
        stream->rate_over_time = 10.0f;
        // No angle and no radius: every tracer leaves from the origin straight along +Z.
        stream->shape_angle = 0.0f;
        stream->shape_radius = 0.0f;
        collision = gun->add_component<eng::ParticleCollision>();
        listener = gun->add_component<StrikeListener>();
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest whole number of frames, where the cast alone would cut
        // a product such as 59.999 to 59.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            world.frame(1.0 / 60.0);
    }
    float farthest() const {
        float z = 0.0f;
        for (const eng::Particle& p : stream->particles())
            z = std::max(z, p.position.z);
        return z;
    }
};

TEST(ParticleCollision, TracersDieOnTheWallFaceAndTheirObjectHearsOfEachFrameStruck) {
    StreamWorld w;
    w.seconds(2.0f);
    // Two seconds emit about 20 tracers, and at 30 m/s each needs 0.2 s to reach the face, so
    // about 18 have struck; 15 leaves room for the timing of the first.
    EXPECT_GE(w.collision->strikes(), 15);
    EXPECT_LE(w.farthest(), 6.0f + 1e-3f) << "nothing flies through";
    ASSERT_FALSE(w.listener->struck.empty());
    for (const std::string& name : w.listener->struck)
        EXPECT_EQ(name, "Wall");
    // Several strikes on one object in a frame make one call, so there can be fewer calls than
    // strikes but not more.
    EXPECT_LE(w.listener->struck.size(), static_cast<std::size_t>(w.collision->strikes()));

    // The frame's strikes name the face, its normal and the tracer's speed.
    std::vector<eng::ParticleCollisionEvent> events;
    for (int i = 0; i < 30 && w.collision->get_collision_events(*w.wall, events) == 0; ++i)
        w.world.frame(1.0 / 60.0);
    ASSERT_FALSE(events.empty());
    EXPECT_NEAR(events[0].intersection.z, 6.0f, 1e-3f);
    EXPECT_NEAR(events[0].normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(events[0].velocity.z, 30.0f, 1e-3f);
    EXPECT_EQ(events[0].collider.get(), w.wall->get_component<eng::BoxCollider>());
    // Another object was struck by none of them.
    GameObject* other = GameObject::create("Other");
    // The call also clears the vector, which still held the wall's events.
    EXPECT_EQ(w.collision->get_collision_events(*other, events), 0);
    EXPECT_TRUE(events.empty());
}

TEST(ParticleCollision, LayersOutsideTheMaskAndTriggersArePassedThrough) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "other layer");
        StreamWorld w;
        if (trigger)
            w.wall->get_component<eng::BoxCollider>()->set_trigger(true);
        else
            w.wall->set_layer(5);
        // The mask takes every layer but 5. The trigger wall keeps its own layer, so there it is
        // the trigger flag alone that lets tracers pass.
        w.collision->collides_with = ~(1u << 5);
        w.seconds(1.0f);
        EXPECT_EQ(w.collision->strikes(), 0);
        EXPECT_TRUE(w.listener->struck.empty());
        // In a second the first tracers fly up to 30 m, so passing 10 shows they went on behind
        // the wall.
        EXPECT_GT(w.farthest(), 10.0f);
    }
}

}  // namespace
