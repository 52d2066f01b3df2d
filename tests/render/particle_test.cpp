/*
 * Runs particle systems and a trail through simulated frames of a sixtieth of a second and
 * compares what is alive with counts worked out from rates and lifetimes. Systems are built with
 * settings in place before they are enabled, then started by play or on their own, and advanced by
 * stepping the World. No real time passes, so the expected numbers depend only on how many frames
 * are run.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"

using namespace eng;

namespace {

void run_frames(World& world, int n) {
    for (int i = 0; i < n; ++i)
        world.frame(1.0 / 60.0);
}

// The batch closes on return, so by then the system has been enabled with play_on_awake already
// set. Callers that pass false can change further settings before they call play().
ParticleSystem* make_system(bool play_on_awake) {
    Construction batch;  // settings first, then on_enable, as a scene builds it
    auto* ps = GameObject::create("Sparks")->add_component<ParticleSystem>();
    ps->play_on_awake = play_on_awake;
    return ps;
}

TEST(Particles, EmitAtTheRateAndDieAfterTheirLifetime) {
    World world;
    ParticleSystem* ps = make_system(false);
    ps->rate_over_time = 30.0f;
    ps->start_lifetime = 0.5f;
    ps->play();
    EXPECT_TRUE(ps->is_playing());
    run_frames(world, 60);
    // Half a second of 30 per second alive at any time.
    EXPECT_NEAR(ps->particle_count(), 15, 1);
    ps->stop();
    EXPECT_FALSE(ps->is_playing());
    // Stopping ends emission but leaves the living particles to finish, so is_alive() outlasts
    // is_playing().
    EXPECT_TRUE(ps->is_alive());
    // 31 frames are 0.517 s, just past the 0.5 s lifetime of the last particle emitted.
    run_frames(world, 31);
    EXPECT_EQ(ps->particle_count(), 0);
    EXPECT_FALSE(ps->is_alive());
}

TEST(Particles, BurstsFireOncePerCycleAndAOneShotSystemEnds) {
    World world;
    ParticleSystem* ps = make_system(false);
    ps->rate_over_time = 0.0f;
    ps->loop = false;
    ps->duration = 0.5f;
    ps->start_lifetime = 0.25f;
    ps->bursts = {{0.0f, 20}, {0.1f, 5}};
    ps->play();
    // The burst at time zero fires inside play(), before any frame has run.
    EXPECT_EQ(ps->particle_count(), 20);
    // 7 frames reach 0.117 s, past the second burst at 0.1 s but short of 0.25 s, when the first
    // burst dies. All 25 are alive together.
    run_frames(world, 7);
    EXPECT_EQ(ps->particle_count(), 25);
    // Now at 37 frames, 0.617 s: the 0.5 s duration is over and the second burst died near 0.35 s.
    // A repeated burst would leave particles here.
    run_frames(world, 30);
    EXPECT_EQ(ps->particle_count(), 0);
    EXPECT_FALSE(ps->is_playing());
}

TEST(Particles, ReplayGivesTheSameParticles) {
    World world;
    ParticleSystem* ps = make_system(false);
    ps->gravity_modifier = 1.0f;
    ps->play();
    run_frames(world, 20);
    // A copy, not a reference, because the replay below refills the system's own list.
    const std::vector<Particle> first = ps->particles();
    ps->stop(true, true);
    ps->play();
    run_frames(world, 20);
    ASSERT_EQ(ps->particles().size(), first.size());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(ps->particles().back().position, first.back().position);
}

TEST(Particles, PlayOnAwakeAndDeactivationClears) {
    World world;
    ParticleSystem* ps = make_system(true);
    EXPECT_TRUE(ps->is_playing());
    run_frames(world, 10);
    EXPECT_GT(ps->particle_count(), 0);
    ps->game_object().set_active(false);
    EXPECT_EQ(ps->particle_count(), 0);
    EXPECT_FALSE(ps->is_playing());
}

TEST(Trail, RecordsWhileEmittingAndForgetsOldPoints) {
    World world;
    GameObject* obj = GameObject::create("Blade");
    auto* trail = obj->add_component<TrailRenderer>();
    trail->time = 0.1f;
    for (int i = 0; i < 5; ++i) {
        obj->transform().set_position({static_cast<float>(i), 0.0f, 0.0f});
        world.frame(1.0 / 60.0);
    }
    // 5 frames take 0.083 s, less than the 0.1 s the trail keeps, so one point per frame is still
    // there.
    EXPECT_EQ(trail->points().size(), 5u);
    trail->emitting = false;
    // 15 more frames are 0.25 s. The object keeps moving, so an empty list shows both that nothing
    // new is recorded and that old points expire.
    for (int i = 5; i < 20; ++i) {
        obj->transform().set_position({static_cast<float>(i), 0.0f, 0.0f});
        world.frame(1.0 / 60.0);
    }
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace

TEST(Particles, ColourAndSizeFollowTheLifeAndTheRingSpreadsFlat) {
    World world;
    ParticleSystem* ps = make_system(false);
    ps->rate_over_time = 0.0f;
    ps->loop = false;
    ps->bursts = {{0.0f, 40}};
    ps->start_lifetime = 1.0f;
    ps->start_size = 1.0f;
    ps->end_size = 3.0f;
    ps->start_color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    ps->end_color = Color{0.0f, 0.0f, 1.0f, 0.0f};
    ps->color_over_lifetime = true;
    ps->shape = ParticleShape::ring;
    ps->shape_angle = 0.0f;
    ps->shape_radius = 0.5f;
    ps->drag = 0.9f;
    ps->play();
    // Half of the 1 s lifetime, so values should be midway: size from 1 to 3 gives 2, and red and
    // alpha from 1 to 0 give 0.5. The tolerances leave room for about a frame.
    run_frames(world, 30);
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.size, 2.0f, 0.05f);
        EXPECT_NEAR(p.color.r, 0.5f, 0.03f);
        EXPECT_NEAR(p.color.a, 0.5f, 0.03f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
        // Out from the ring, slowed by the drag.
        EXPECT_GT(glm::length(p.position), 0.5f);
        EXPECT_LT(glm::length(p.velocity), ps->start_speed * 0.5f);
    }
}
