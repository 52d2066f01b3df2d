/*
 * Builds the game's particle effects from tables of numbers. A table function fills its Effect on
 * the first call and keeps it; build_effect() turns that into a new object with a child for each
 * emitter, an optional light, the sound its name calls for and a timed removal.
 * register_effect_prefabs() gives the world such a builder under each name, while
 * build_standing_effect() reads the same tables for a fixture that is played on demand. Emitters
 * of the same look share one material, whichever effect they belong to.
 */
#include "game/content/effects.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "game/camera/light_flash.hpp"
#include "game/content/effect_sound.hpp"

using eng::Color;
using eng::ParticleShape;
using eng::Vector3;

namespace {

// Additive particles add their light to what is behind them, so they suit fire and sparks but
// cannot look darker than the background. Alpha ones cover it, which the dark smoke and debris
// need.
enum class Blend { additive, alpha };

// One particle system of an effect; a burst at its start, or a steady rate when it loops.
struct Emitter {
    // The tables below name these fields in designated initializers, which C++ accepts only in the
    // order of declaration: moving a field here means moving it in the tables too. The name also
    // becomes the name of the emitter's child object.
    const char* name;
    Blend blend = Blend::additive;
    ParticleShape shape = ParticleShape::sphere;
    Vector3 pitch_yaw{0.0f};  // turns the emitter's +Z (cones) or plane (rings)
    int burst = 0;
    float rate = 0.0f;
    float speed = 0.0f, speed_variation = 0.0f;
    float size = 1.0f, size_variation = 0.0f, end_size = 1.0f;
    float lifetime = 1.0f, lifetime_variation = 0.0f;
    // The tables give each end colour an alpha of 0, so particles fade away by the end of their
    // lives instead of vanishing at full strength.
    Color color = eng::colors::white, end_color{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f, drag = 0.0f, stretch = 0.0f;
    float angle = 25.0f, radius = 0.0f;
    // In world space, particles already in the air stay behind when the object moves; in local
    // space they travel with it. Effects that ride on something, such as a muzzle or a pickup,
    // turn this off.
    bool world_space = true;
    bool square = false;  // hard-edged chunks instead of soft dots
};

struct Flash {
    Color color;
    float peak, range, duration;
};

// The tables fill this by position: emitters, flash, lifetime. A positive lifetime has to outlast
// the slowest emitter and the flash, since removing the root takes its children along. The
// explosion's smoke has a base lifetime of 1.8 s and its flash lasts 0.3 s, so its 3 s leave room
// for the variation.
struct Effect {
    std::vector<Emitter> emitters;
    std::optional<Flash> flash;
    float lifetime;  // seconds until the effect removes itself; 0 loops until its owner goes
};

// Creates the four materials on the first call and hands out the same ones from then on. A change
// made to one through any particle system therefore shows in every emitter of that look. The
// square pair shares a small white texture with point filtering, so its edges stay hard when it is
// enlarged.
eng::MaterialPtr particle_material(Blend blend, bool square) {
    static const std::array<eng::MaterialPtr, 4> materials = [] {
        std::array<eng::MaterialPtr, 4> m;
        m[0] = std::make_shared<eng::Material>("Effect Glow", "Particles/Additive");
        m[1] = std::make_shared<eng::Material>("Effect Smoke", "Particles/Alpha Blended");
        m[2] = std::make_shared<eng::Material>("Effect Glow Chunk", "Particles/Additive");
        m[3] = std::make_shared<eng::Material>("Effect Chunk", "Particles/Alpha Blended");
        const auto chunk = eng::Texture::solid("Effect Chunk", 4, 4, eng::colors::white);
        chunk->filter = eng::FilterMode::point;
        m[2]->set_main_texture(chunk);
        m[3]->set_main_texture(chunk);
        return m;
    }();
    // The blend gives the low bit and the square look the high one, matching the order in which
    // the array is filled. The explosion's debris, alpha and square, gets 1 + 2 = 3, the alpha
    // chunk; a plain glow gets 0.
    return materials[(blend == Blend::alpha ? 1u : 0u) + (square ? 2u : 0u)];
}

// Copies one table row into a particle system on a child object of its own, so each emitter can be
// turned by its pitch and yaw without turning the root or its siblings. Whether it loops is the
// caller's choice and not part of the row: build_effect() works it out from the effect's lifetime,
// and a standing effect never loops.
void add_emitter(eng::GameObject* root, const Emitter& e, bool loop) {
    eng::GameObject* obj = eng::GameObject::create(e.name, root);
    obj->transform().set_local_rotation(eng::euler(e.pitch_yaw));
    auto* ps = obj->add_component<eng::ParticleSystem>();
    ps->material = particle_material(e.blend, e.square);
    ps->shape = e.shape;
    ps->loop = loop;
    // The bursts go off at time 0, so a one-shot system needs only a short run; its particles live
    // on for their own lifetimes afterwards.
    ps->duration = loop ? 1.0f : 0.1f;
    // Written even when it is 0, so that no default rate of the component can add particles to a
    // pure burst.
    ps->rate_over_time = e.rate;
    if (e.burst > 0)
        ps->bursts = {{0.0f, e.burst}};
    ps->start_speed = e.speed;
    ps->speed_variation = e.speed_variation;
    ps->start_size = e.size;
    ps->size_variation = e.size_variation;
    ps->end_size = e.end_size;
    ps->start_lifetime = e.lifetime;
    ps->lifetime_variation = e.lifetime_variation;
    ps->start_color = e.color;
    ps->end_color = e.end_color;
    ps->color_over_lifetime = true;
    ps->gravity_modifier = e.gravity;
    ps->drag = e.drag;
    ps->velocity_stretch = e.stretch;
    ps->shape_angle = e.angle;
    ps->shape_radius = e.radius;
    ps->simulation_space =
        e.world_space ? eng::SimulationSpace::world : eng::SimulationSpace::local;
    // Room for the burst and twice the number a steady rate keeps alive, with 8 to spare and never
    // under 16. Rate times lifetime is the average count, and the doubling covers particles that
    // outlive the base lifetime. The flare's column gets 0 + 70 * 1.6 * 2 + 8 = 232; the
    // explosion's core, with 1 + 0 + 8 = 9, is raised to 16. Raising a rate or lifetime in a table
    // needs no change here.
    ps->max_particles = std::max(e.burst + static_cast<int>(e.rate * e.lifetime * 2.0f) + 8, 16);
}

// Makes a new object tree on each call and only reads the table, so copies of one effect can live
// side by side. The name serves twice: it labels the root, and add_effect_sound() looks it up, so
// a renamed effect loses its sound unless effect_sound_for() is changed as well.
eng::GameObject* build_effect(const std::string& name, const Effect& effect) {
    eng::GameObject* root = eng::GameObject::create(name);
    for (const Emitter& e : effect.emitters)
        add_emitter(root, e, effect.lifetime <= 0.0f);
    // The light sits on its own child beside the emitters. Its colour and range are set on the
    // light itself, while the peak and duration go to the LightFlash next to it.
    if (effect.flash) {
        eng::GameObject* glow = eng::GameObject::create("Flash Light", root);
        auto* light = glow->add_component<eng::Light>();
        light->type = eng::LightType::point;
        light->color = effect.flash->color;
        light->range = effect.flash->range;
        auto* flash = glow->add_component<LightFlash>();
        flash->peak = effect.flash->peak;
        flash->duration = effect.flash->duration;
    }
    add_effect_sound(*root, name);
    // The removal is scheduled while building, so whoever spawns a one-shot effect need not clean
    // it up. With a lifetime of 0 nothing is scheduled, and the owner has to destroy the object.
    if (effect.lifetime > 0.0f)
        eng::destroy(root, effect.lifetime);
    return root;
}

// Upwards is a pitch of -90 degrees for an emitter's +Z.
constexpr Vector3 up{-90.0f, 0.0f, 0.0f};

// Five layers at different paces: the core is gone after 0.18 s, the fireball follows, and the
// smoke lingers longest. The fireball and smoke have a slightly negative gravity and drift
// upwards, while the debris, thrown up in a wide cone, falls at more than twice normal gravity.
// The closing values are the flash (peak 5, range 14, 0.3 s) and the lifetime.
const Effect& explosion() {
    static const Effect e{{
                              {.name = "Core",
                               .burst = 1,
                               .size = 5.0f,
                               .end_size = 1.6f,
                               .lifetime = 0.18f,
                               .color = {1.0f, 0.95f, 0.8f, 1.0f},
                               .end_color = {1.0f, 0.6f, 0.2f, 0.0f}},
                              {.name = "Fireball",
                               .blend = Blend::alpha,
                               .burst = 26,
                               .speed = 5.0f,
                               .speed_variation = 0.5f,
                               .size = 1.5f,
                               .size_variation = 0.35f,
                               .end_size = 2.2f,
                               .lifetime = 0.65f,
                               .lifetime_variation = 0.35f,
                               .color = {1.0f, 0.58f, 0.12f, 0.9f},
                               .end_color = {0.85f, 0.22f, 0.04f, 0.0f},
                               .gravity = -0.05f,
                               .drag = 0.9f,
                               .radius = 0.4f},
                              {.name = "Smoke",
                               .blend = Blend::alpha,
                               .burst = 16,
                               .speed = 2.4f,
                               .speed_variation = 0.5f,
                               .size = 1.6f,
                               .size_variation = 0.3f,
                               .end_size = 2.8f,
                               .lifetime = 1.8f,
                               .lifetime_variation = 0.3f,
                               .color = {0.22f, 0.2f, 0.19f, 0.75f},
                               .end_color = {0.45f, 0.44f, 0.43f, 0.0f},
                               .gravity = -0.06f,
                               .drag = 0.7f,
                               .radius = 0.6f},
                              {.name = "Sparks",
                               .burst = 34,
                               .speed = 13.0f,
                               .speed_variation = 0.45f,
                               .size = 0.09f,
                               .lifetime = 0.7f,
                               .lifetime_variation = 0.4f,
                               .color = {1.0f, 0.9f, 0.55f, 1.0f},
                               .end_color = {1.0f, 0.4f, 0.1f, 0.0f},
                               .gravity = 1.0f,
                               .drag = 0.5f,
                               .stretch = 0.045f},
                              {.name = "Debris",
                               .blend = Blend::alpha,
                               .shape = ParticleShape::cone,
                               .pitch_yaw = up,
                               .burst = 14,
                               .speed = 9.0f,
                               .speed_variation = 0.4f,
                               .size = 0.26f,
                               .size_variation = 0.5f,
                               .lifetime = 1.4f,
                               .lifetime_variation = 0.3f,
                               .color = {0.16f, 0.15f, 0.14f, 1.0f},
                               .end_color = {0.16f, 0.15f, 0.14f, 0.0f},
                               .gravity = 2.2f,
                               .angle = 55.0f,
                               .radius = 0.3f,
                               .square = true},
                          },
                          Flash{{1.0f, 0.7f, 0.35f, 1.0f}, 5.0f, 14.0f, 0.3f},
                          3.0f};
    return e;
}

// The cone keeps the default pitch and yaw, so it opens along the root's own +Z and the sparks
// leave along whatever direction the spawner turned it to. Pitching it `up` like the debris would
// send them off at a fixed angle to the surface that was hit. Both emitters stay in world space,
// so sparks in flight are not dragged along when a standing copy is moved to the next hit.
const Effect& hit_sparks() {
    static const Effect e{{
                              {.name = "Flash",
                               .burst = 1,
                               .size = 0.9f,
                               .end_size = 0.5f,
                               .lifetime = 0.14f,
                               .color = {1.0f, 0.9f, 0.6f, 1.0f},
                               .end_color = {1.0f, 0.6f, 0.2f, 0.0f}},
                              {.name = "Sparks",
                               .shape = ParticleShape::cone,
                               .burst = 24,
                               .speed = 7.0f,
                               .speed_variation = 0.55f,
                               .size = 0.1f,
                               .lifetime = 0.32f,
                               .lifetime_variation = 0.45f,
                               .color = {1.0f, 0.95f, 0.7f, 1.0f},
                               .end_color = {1.0f, 0.45f, 0.1f, 0.0f},
                               .gravity = 1.0f,
                               .drag = 0.3f,
                               .stretch = 0.04f,
                               .angle = 55.0f,
                               .radius = 0.05f},
                          },
                          std::nullopt,
                          1.0f};
    return e;
}

// Both emitters are in local space, so the fire keeps to a weapon that moves during the shot. It
// stays short because its particles die so soon: 9 units a second for 0.07 s is about 0.63 units.
// The light lasts as long as the fire, 0.07 s, and the object goes at 0.3 s.
const Effect& muzzle_flash() {
    static const Effect e{{
                              {.name = "Flash",
                               .burst = 1,
                               .size = 0.8f,
                               .end_size = 0.5f,
                               .lifetime = 0.06f,
                               .color = {1.0f, 0.9f, 0.6f, 1.0f},
                               .end_color = {1.0f, 0.6f, 0.2f, 0.0f},
                               .world_space = false},
                              {.name = "Fire",
                               .shape = ParticleShape::cone,
                               .burst = 7,
                               .speed = 9.0f,
                               .speed_variation = 0.3f,
                               .size = 0.32f,
                               .end_size = 0.3f,
                               .lifetime = 0.07f,
                               .lifetime_variation = 0.3f,
                               .color = {1.0f, 0.75f, 0.3f, 1.0f},
                               .end_color = {1.0f, 0.3f, 0.05f, 0.0f},
                               .stretch = 0.012f,
                               .angle = 10.0f,
                               .radius = 0.03f,
                               .world_space = false},
                          },
                          Flash{{1.0f, 0.8f, 0.45f, 1.0f}, 2.5f, 6.0f, 0.07f},
                          0.3f};
    return e;
}

// One ring of alpha-blended dust: it starts at 3.6 units a second, is slowed by heavy drag and
// spreads out as it fades. The faint negative gravity keeps it from sinking into the ground.
const Effect& landing_dust() {
    static const Effect e{{
                              {.name = "Dust",
                               .blend = Blend::alpha,
                               .shape = ParticleShape::ring,
                               .burst = 20,
                               .speed = 3.6f,
                               .speed_variation = 0.3f,
                               .size = 0.55f,
                               .size_variation = 0.3f,
                               .end_size = 3.6f,
                               .lifetime = 0.9f,
                               .lifetime_variation = 0.3f,
                               .color = {0.66f, 0.6f, 0.5f, 0.6f},
                               .end_color = {0.7f, 0.66f, 0.58f, 0.0f},
                               .gravity = -0.02f,
                               .drag = 0.95f,
                               .angle = 12.0f,
                               .radius = 0.35f},
                          },
                          std::nullopt,
                          1.6f};
    return e;
}

// The stomp: a wider, faster ring of dust than a landing's, under a bright shock ring.
const Effect& stomp_wave() {
    // The shock ring has no variation in speed or lifetime, so its 48 particles stay on one circle
    // and read as a single wave; any variation would fray it. Before drag it would travel 14 *
    // 0.35 = 4.9 units, and it runs ahead of the dust, which starts at 8 and lasts longer.
    static const Effect e{{
                              {.name = "Dust",
                               .blend = Blend::alpha,
                               .shape = ParticleShape::ring,
                               .burst = 36,
                               .speed = 8.0f,
                               .speed_variation = 0.25f,
                               .size = 0.8f,
                               .size_variation = 0.3f,
                               .end_size = 4.5f,
                               .lifetime = 1.0f,
                               .lifetime_variation = 0.3f,
                               .color = {0.66f, 0.6f, 0.5f, 0.7f},
                               .end_color = {0.7f, 0.66f, 0.58f, 0.0f},
                               .drag = 0.9f,
                               .angle = 8.0f,
                               .radius = 0.5f},
                              {.name = "Shock",
                               .shape = ParticleShape::ring,
                               .burst = 48,
                               .speed = 14.0f,
                               .size = 0.35f,
                               .end_size = 0.6f,
                               .lifetime = 0.35f,
                               .color = {1.0f, 0.85f, 0.5f, 1.0f},
                               .end_color = {1.0f, 0.5f, 0.2f, 0.0f},
                               .drag = 0.5f,
                               .stretch = 0.02f,
                               .angle = 2.0f,
                               .radius = 0.4f},
                          },
                          Flash{{1.0f, 0.8f, 0.5f, 1.0f}, 3.0f, 10.0f, 0.15f},
                          1.6f};
    return e;
}

// The closing lifetime of 0 makes build_effect() loop the emitters and leave the removal to the
// owner. The halo's burst of 1 shows a glow at once, before the rate of 3 a second delivers its
// first; after that about 3 * 0.7 = 2 halos overlap, which evens out their fading. Local space
// keeps the shimmer on a pickup that moves.
const Effect& pickup_glow() {
    static const Effect e{{
                              {.name = "Halo",
                               .burst = 1,
                               .rate = 3.0f,
                               .size = 1.5f,
                               .size_variation = 0.1f,
                               .end_size = 1.2f,
                               .lifetime = 0.7f,
                               .color = {1.0f, 0.8f, 0.3f, 0.35f},
                               .end_color = {1.0f, 0.7f, 0.2f, 0.0f},
                               .world_space = false},
                              {.name = "Motes",
                               .shape = ParticleShape::cone,
                               .pitch_yaw = up,
                               .rate = 14.0f,
                               .speed = 0.7f,
                               .speed_variation = 0.4f,
                               .size = 0.16f,
                               .size_variation = 0.4f,
                               .end_size = 0.2f,
                               .lifetime = 1.3f,
                               .lifetime_variation = 0.3f,
                               .color = {1.0f, 0.9f, 0.5f, 0.9f},
                               .end_color = {1.0f, 0.75f, 0.2f, 0.0f},
                               .angle = 8.0f,
                               .radius = 0.45f,
                               .world_space = false},
                          },
                          std::nullopt,
                          0.0f};
    return e;
}

// A signal flare: a green fire column rising from the ground with sparks and a soft glow round
// its foot, readable from across the town.
const Effect& mission_flare() {
    // Runs until its owner goes, as its lifetime is 0. Speed times lifetime sets the height of the
    // column: 4.5 * 1.6 is about 7 units, with some 70 * 1.6 = 112 particles in the air. The
    // sparks start faster, at 6.5, but gravity holds them back. To make the flare taller, change
    // speed or lifetime; a higher rate only makes it denser.
    static const Effect e{{
                              {.name = "Glow",
                               .rate = 5.0f,
                               .size = 4.0f,
                               .size_variation = 0.1f,
                               .end_size = 1.3f,
                               .lifetime = 0.8f,
                               .color = {0.25f, 1.0f, 0.35f, 0.35f},
                               .end_color = {0.1f, 0.9f, 0.2f, 0.0f},
                               .world_space = false},
                              {.name = "Column",
                               .shape = ParticleShape::cone,
                               .pitch_yaw = up,
                               .rate = 70.0f,
                               .speed = 4.5f,
                               .speed_variation = 0.3f,
                               .size = 0.9f,
                               .size_variation = 0.3f,
                               .end_size = 0.3f,
                               .lifetime = 1.6f,
                               .lifetime_variation = 0.2f,
                               .color = {0.45f, 1.0f, 0.4f, 0.9f},
                               .end_color = {0.1f, 0.8f, 0.2f, 0.0f},
                               .angle = 6.0f,
                               .radius = 0.5f,
                               .world_space = false},
                              {.name = "Sparks",
                               .shape = ParticleShape::cone,
                               .pitch_yaw = up,
                               .rate = 20.0f,
                               .speed = 6.5f,
                               .speed_variation = 0.4f,
                               .size = 0.12f,
                               .end_size = 0.5f,
                               .lifetime = 1.2f,
                               .color = {0.85f, 1.0f, 0.7f, 1.0f},
                               .end_color = {0.3f, 1.0f, 0.3f, 0.0f},
                               .gravity = 0.4f,
                               .stretch = 0.04f,
                               .angle = 20.0f,
                               .radius = 0.4f,
                               .world_space = false},
                          },
                          std::nullopt,
                          0.0f};
    return e;
}

// The swish of a drop: a ring sweeping out, a halo and motes rising, in the pickup's colour.
Effect woosh(const Color& glow, const Color& fade) {
    // Returns a new Effect by value, so each colour's function below keeps its own copy. The halo
    // takes the red, green and blue of `glow` with an alpha of 0.6, so that its one large particle
    // does not drown the ring and motes. `fade` should have an alpha of 0, or the particles would
    // vanish abruptly at the end.
    return {{
                {.name = "Ring",
                 .shape = ParticleShape::ring,
                 .burst = 28,
                 .speed = 5.5f,
                 .speed_variation = 0.2f,
                 .size = 0.3f,
                 .end_size = 0.15f,
                 .lifetime = 0.45f,
                 .lifetime_variation = 0.2f,
                 .color = glow,
                 .end_color = fade,
                 .drag = 0.8f,
                 .stretch = 0.05f,
                 .angle = 6.0f,
                 .radius = 0.3f},
                {.name = "Halo",
                 .burst = 1,
                 .size = 2.6f,
                 .end_size = 0.4f,
                 .lifetime = 0.35f,
                 .color = {glow.r, glow.g, glow.b, 0.6f},
                 .end_color = fade},
                {.name = "Motes",
                 .shape = ParticleShape::cone,
                 .pitch_yaw = up,
                 .burst = 22,
                 .speed = 3.0f,
                 .speed_variation = 0.5f,
                 .size = 0.14f,
                 .size_variation = 0.4f,
                 .lifetime = 0.9f,
                 .lifetime_variation = 0.3f,
                 .color = glow,
                 .end_color = fade,
                 .drag = 0.6f,
                 .angle = 20.0f,
                 .radius = 0.5f},
            },
            std::nullopt,
            1.5f};
}

// Calls woosh() once, on first use, and returns the kept result afterwards. A function of its own
// is needed because a Maker takes no arguments and so cannot be handed the colours.
const Effect& woosh_coin() {
    static const Effect e = woosh({1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.1f, 0.0f});
    return e;
}

const Effect& woosh_health() {
    static const Effect e = woosh({1.0f, 0.35f, 0.35f, 1.0f}, {1.0f, 0.9f, 0.9f, 0.0f});
    return e;
}

using Maker = const Effect& (*)();

// Holds functions and not finished effects, which lets the table be constexpr although an Effect
// owns a vector. A new effect needs a row here to be registered or built as a fixture, and its
// name belongs in effect_prefab_names in the header too; both lists now hold the same nine names.
constexpr std::pair<std::string_view, Maker> effects[] = {
    {"Explosion", explosion},        {"HitSparks", hit_sparks},
    {"MuzzleFlash", muzzle_flash},   {"LandingDust", landing_dust},
    {"StompWave", stomp_wave},       {"PickupGlow", pickup_glow},
    {woosh_coin_effect, woosh_coin}, {woosh_health_effect, woosh_health},
    {"MissionFlare", mission_flare},
};

}  // namespace

// Registering builds no effect: make() is first called when the world asks for the prefab. The
// lambda owns a copy of the name and of the function pointer, so it depends on nothing in this
// loop after the call returns.
void register_effect_prefabs(eng::World& world) {
    for (const auto& [name, make] : effects)
        world.register_prefab(std::string(name), [name = std::string(name), make = make] {
            return build_effect(name, make());
        });
}

// Searches the table by exact name and builds from the emitters alone. It bypasses build_effect(),
// so the fixture gets no sound and no scheduled removal either, and a caller who wants a sound at
// each use has to play it.
eng::GameObject* build_standing_effect(std::string_view name, eng::GameObject* parent) {
    for (const auto& [effect_name, make] : effects) {
        if (effect_name != name)
            continue;
        // One-shot systems without the light flash, played again at each use.
        eng::GameObject* root = eng::GameObject::create(std::string(name));
        // Looping is off even for the effects with a lifetime of 0. Such a one emits for the 0.1 s
        // of a one-shot run each time it is played: the flare's column would give about 70 * 0.1 =
        // 7 particles.
        for (const Emitter& e : make().emitters)
            add_emitter(root, e, false);
        for (eng::ParticleSystem* ps :
             root->get_components_in_children<eng::ParticleSystem>(true)) {
            // The flag can be cleared only after add_emitter() has added the component, which may
            // be too late to keep it from starting; hence the stop that follows.
            ps->play_on_awake = false;
            ps->stop(false, true);  // in case it woke up at once
        }
        if (parent)
            root->transform().set_parent(&parent->transform(), false);
        return root;
    }
    return nullptr;
}
