/*
 * Spawns weapon effects by prefab name and registers three particle prefabs that can serve as such
 * effects. spawn_effect looks the name up in the current world, while
 * register_plain_weapon_effects adds to the world it is given, so registration has to come before
 * the first spawn that uses those names. The three prefabs start from the same helper and share
 * one additive material.
 */
#include "engine/addons/weapon_effects.hpp"

#include <set>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"

namespace eng {

GameObject* spawn_effect(std::string_view prefab, const Vector3& position,
                         const Quaternion& rotation, Transform* parent, float lifetime,
                         std::string_view user) {
    if (prefab.empty())
        return nullptr;
    World& world = World::current();
    if (!world.has_prefab(prefab)) {
        // The set outlives both the call and the world, and insert reports true only for a new
        // name, which is what limits the log; a second user of the same bad name is not logged.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(prefab)).second)
            log::errorf("{}: effect prefab '{}' is not registered", user, prefab);
        return nullptr;
    }
    GameObject* fx = world.instantiate(prefab, position, rotation, parent);
    // A lifetime of 0 or less schedules nothing and leaves removal to the caller.
    if (fx && lifetime > 0.0f)
        world.destroy(fx, lifetime);
    return fx;
}

const MaterialPtr& additive_effect_material() {
    static const MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("Weapon Effect", "Particles/Additive");
        mat->set_transparent(true);
        return mat;
    }();
    return m;
}

namespace {

ParticleSystem* particles(const char* name, const Color& color) {
    GameObject* obj = GameObject::create(name);
    auto* ps = obj->add_component<ParticleSystem>();
    ps->start_color = color;
    // In world space, particles already emitted stay where they are when the emitter moves on, so
    // a moving shot leaves its smoke behind it.
    ps->simulation_space = SimulationSpace::world;
    ps->material = additive_effect_material();
    return ps;
}

}  // namespace

void register_plain_weapon_effects(World& world) {
    if (!world.has_prefab(plain_muzzle_flash))
        world.register_prefab(std::string(plain_muzzle_flash), [] {
            ParticleSystem* ps = particles("Muzzle Flash", {1.0f, 0.8f, 0.3f, 1.0f});
            ps->loop = false;
            ps->duration = 0.1f;
            // No steady emission: the particles come from the burst alone, and with looping off it
            // plays once.
            ps->rate_over_time = 0.0f;
            ps->bursts = {{0.0f, 12}};
            ps->start_lifetime = 0.08f;
            ps->start_speed = 4.0f;
            ps->start_size = 0.25f;
            ps->shape_angle = 20.0f;
            ps->shape_radius = 0.03f;
            return &ps->game_object();
        });
    if (!world.has_prefab(plain_smoke_trail))
        world.register_prefab(std::string(plain_smoke_trail), [] {
            ParticleSystem* ps = particles("Smoke Trail", {0.75f, 0.75f, 0.8f, 0.5f});
            // 60 a second, each living 0.5 seconds, keeps about 30 particles alive.
            ps->rate_over_time = 60.0f;
            ps->start_lifetime = 0.5f;
            ps->start_speed = 0.3f;
            ps->start_size = 0.3f;
            ps->shape_angle = 180.0f;
            ps->shape_radius = 0.05f;
            return &ps->game_object();
        });
    if (!world.has_prefab(plain_explosion))
        world.register_prefab(std::string(plain_explosion), [] {
            ParticleSystem* ps = particles("Explosion", {1.0f, 0.55f, 0.15f, 1.0f});
            ps->loop = false;
            ps->duration = 0.3f;
            ps->rate_over_time = 0.0f;
            ps->bursts = {{0.0f, 60}};
            ps->start_lifetime = 0.6f;
            ps->start_speed = 7.0f;
            ps->start_size = 0.8f;
            ps->gravity_modifier = -0.2f;
            ps->shape_angle = 180.0f;
            ps->shape_radius = 0.3f;
            return &ps->game_object();
        });
}

}  // namespace eng
