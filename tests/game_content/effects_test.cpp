/*
 * Spawns the game's particle effects in a headless world, steps it at a fixed rate and looks at
 * the live particles and lights. Effects made by instantiate need register_effect_prefabs on the
 * world first, and start by themselves; those from build_standing_effect wait for play(). The
 * helpers at the top advance time, count particles and average their positions, and the tests use
 * them to check place, direction, fading and lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particle_system.hpp"
#include "game/content/effects.hpp"

namespace {

// Time moves only through these calls, at 60 steps a second, so 60 frames are one second of effect
// time.
void run_frames(eng::World& world, int n) {
    for (int i = 0; i < n; ++i)
        world.frame(1.0 / 60.0);
}

// Adds up every particle system found from the root down, since an effect may be built from
// several.
int live_particles(eng::GameObject& root) {
    int n = 0;
    for (eng::ParticleSystem* ps : root.get_components_in_children<eng::ParticleSystem>())
        n += ps->particle_count();
    return n;
}

// Where the effect's particles are, on average, relative to where it was spawned.
eng::Vector3 mean_offset(eng::GameObject& root, const eng::Vector3& origin) {
    eng::Vector3 sum{0.0f};
    int n = 0;
    for (eng::ParticleSystem* ps : root.get_components_in_children<eng::ParticleSystem>())
        for (const eng::Particle& p : ps->particles()) {
            // Particles simulated in local space are stored relative to their system and must be
            // transformed to world space before the origin is subtracted; the others are taken as
            // world positions already.
            const bool local = ps->simulation_space == eng::SimulationSpace::local;
            sum += (local ? ps->transform().transform_point(p.position) : p.position) - origin;
            ++n;
        }
    // With no particles the zero sum is returned, which avoids a division by zero but also looks
    // like a perfect position. Check live_particles first where that matters.
    return n > 0 ? sum / static_cast<float>(n) : sum;
}

// Walks the list of effect names, so a name added there without a working prefab fails here.
TEST(Effects, EveryNamedEffectShowsParticlesWhereItIsSpawned) {
    eng::World world;
    register_effect_prefabs(world);
    const eng::Vector3 at{10.0f, 1.0f, -4.0f};
    for (std::string_view name : effect_prefab_names) {
        SCOPED_TRACE(std::string(name));
        // The quaternion is given with w first, so 1, 0, 0, 0 means no rotation.
        eng::GameObject* fx = eng::instantiate(name, at, eng::Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
        ASSERT_NE(fx, nullptr);
        run_frames(world, 3);
        EXPECT_GT(live_particles(*fx), 0);
        EXPECT_LT(glm::length(mean_offset(*fx, at)), 3.0f);
        eng::destroy(fx);
        run_frames(world, 1);
    }
}

TEST(Effects, OneShotEffectsRemoveThemselvesAndTheGlowKeepsGoing) {
    eng::World world;
    register_effect_prefabs(world);
    const eng::Quaternion none{1.0f, 0.0f, 0.0f, 0.0f};
    // Held as Ref, not as raw pointers, because the one-shot effects destroy themselves during the
    // run and the test then has to see null.
    eng::Ref<eng::GameObject> shots[] = {
        eng::instantiate("Explosion", {}, none), eng::instantiate("HitSparks", {}, none),
        eng::instantiate("MuzzleFlash", {}, none), eng::instantiate("LandingDust", {}, none)};
    eng::Ref<eng::GameObject> glow = eng::instantiate("PickupGlow", {}, none);
    // Four seconds, which every one-shot effect must finish within.
    run_frames(world, 60 * 4);
    for (const auto& shot : shots)
        EXPECT_EQ(shot.get(), nullptr);
    ASSERT_NE(glow.get(), nullptr);
    EXPECT_GT(live_particles(*glow.get()), 0);
}

TEST(Effects, SparksFlyAlongTheHitNormalAndTheExplosionFlashFades) {
    eng::World world;
    register_effect_prefabs(world);
    // Turned so +Z points along world +X: the sparks go that way.
    eng::GameObject* sparks = eng::instantiate("HitSparks", {}, eng::euler({0.0f, 90.0f, 0.0f}));
    run_frames(world, 6);
    // After a tenth of a second the sparks must have moved, on average, more than 0.2 along x. The
    // effect was spawned at the origin, so the offset is the position itself.
    EXPECT_GT(mean_offset(*sparks, {}).x, 0.2f);

    eng::GameObject* boom = eng::instantiate("Explosion", {}, eng::euler({0.0f, 0.0f, 0.0f}));
    auto* light = boom->get_component_in_children<eng::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, eng::LightType::point);
    run_frames(world, 2);
    // Taken two frames in, as the level that the later reading must fall below.
    const float early = light->intensity;
    EXPECT_GT(early, 1.0f);
    // The light is still read after these frames, so the explosion object has to outlive the 32
    // frames, about half a second, run since it was spawned.
    run_frames(world, 30);
    EXPECT_LT(light->intensity, early);
    EXPECT_FALSE(light->enabled());
}

// Standing effects belong to a holder and can outlast their own particles, unlike the one-shot
// prefabs. No prefab is registered in this world, and an unknown name gives null.
TEST(Effects, AStandingEffectWaitsToBePlayedAndStaysAfterwards) {
    eng::World world;
    EXPECT_EQ(build_standing_effect("NoSuchEffect", nullptr), nullptr);
    eng::GameObject* holder = eng::GameObject::create("Robot");
    eng::Ref<eng::GameObject> sparks = build_standing_effect("HitSparks", holder);
    ASSERT_NE(sparks.get(), nullptr);
    EXPECT_EQ(sparks->transform().parent(), &holder->transform());
    run_frames(world, 3);
    // Nothing may be emitted before play() is called on the systems.
    EXPECT_EQ(live_particles(*sparks.get()), 0);
    for (eng::ParticleSystem* ps : sparks->get_components_in_children<eng::ParticleSystem>())
        ps->play();
    run_frames(world, 3);
    EXPECT_GT(live_particles(*sparks.get()), 0);
    // Three seconds let the particles die out; the object itself must remain.
    run_frames(world, 60 * 3);
    ASSERT_NE(sparks.get(), nullptr);
    EXPECT_EQ(live_particles(*sparks.get()), 0);
}

}  // namespace
