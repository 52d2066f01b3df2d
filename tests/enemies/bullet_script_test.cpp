// The impact of the player's tracers: the effect goes where they strike and plays.
#include <gtest/gtest.h>

#include "engine/addons/particle_collision.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "game/enemies/bullet_script.hpp"

using eng::GameObject;

namespace {

// A gun at the origin shooting along z at a box, with a spark effect ready to be placed. The
// constructor wires it all up and runs one frame, so a test can fire at once.
struct Range {
    eng::World world;
    GameObject* target = nullptr;
    eng::ParticleSystem* bullets = nullptr;
    BulletScript* script = nullptr;
    eng::ParticleSystem* sparks = nullptr;

    Range() {
        target = GameObject::create("Target");
        target->transform().set_position({0.0f, 0.0f, 8.5f});
        // The box is 1 deep and centred on z = 8.5, so the face towards the gun lies at z = 8.
        target->add_component<eng::BoxCollider>()->set_size({2.0f, 2.0f, 1.0f});
        GameObject* gun = GameObject::create("Bullets");
        bullets = gun->add_component<eng::ParticleSystem>();
        bullets->simulation_space = eng::SimulationSpace::world;
        bullets->play_on_awake = false;
        // 90 units a second for 0.15 seconds reaches 13.5, well past the face at 8. The flight
        // there takes about 0.09 seconds, or 6 frames, so the 10 frames the tests run are enough.
        bullets->start_speed = 90.0f;
        bullets->start_lifetime = 0.15f;
        // No spread and no radius: each tracer flies straight down the middle, which makes the
        // point of impact predictable.
        bullets->shape_angle = 0.0f;
        bullets->shape_radius = 0.0f;
        gun->add_component<eng::ParticleCollision>();
        script = gun->add_component<BulletScript>();
        GameObject* impact = GameObject::create("Impact");
        GameObject* burst = GameObject::create("Sparks", impact);
        sparks = burst->add_component<eng::ParticleSystem>();
        sparks->play_on_awake = false;
        sparks->loop = false;
        sparks->duration = 0.1f;
        sparks->bursts = {{0.0f, 12}};
        // The sparks start out stopped, so is_playing() can only turn true through the script.
        sparks->stop(false, true);
        script->hitEffect = &impact->transform();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0 / 60.0);
    }
};

TEST(BulletScript, TheImpactEffectPlaysWhereTheTracersStrikeFacingOutOfTheSurface) {
    Range r;
    // The fixture never sets `part`; the script has to find the particle system on its own object.
    EXPECT_EQ(r.script->part.get(), r.bullets);
    r.bullets->emit(1);
    r.frames(10);
    EXPECT_EQ(r.script->impacts(), 1);
    const eng::Transform& impact = *r.script->hitEffect;
    EXPECT_NEAR(impact.position().z, 8.0f, 1e-3f);
    // The effect looks back along -z, away from the face that was struck and towards the gun.
    EXPECT_NEAR(impact.forward().z, -1.0f, 1e-3f);
    EXPECT_TRUE(r.sparks->is_playing());
    EXPECT_GT(r.sparks->particle_count(), 0);
}

TEST(BulletScript, WithoutACollisionEventOrAnEffectNothingHappens) {
    Range r;
    // Told of an object no tracer struck this frame.
    r.script->on_particle_collision(*r.target);
    EXPECT_EQ(r.script->impacts(), 0);
    EXPECT_EQ(r.script->hitEffect->position(), eng::Vector3(0.0f));
    EXPECT_FALSE(r.sparks->is_playing());
    // A strike with no effect set shows nothing and breaks nothing.
    r.script->hitEffect = nullptr;
    r.bullets->emit(1);
    r.frames(10);
    EXPECT_EQ(r.script->impacts(), 0);
    // The tracer did hit the box, so the count of 0 impacts above comes from the missing effect
    // and not from a miss.
    EXPECT_EQ(r.bullets->game_object().get_component<eng::ParticleCollision>()->strikes(), 1);
}

}  // namespace
