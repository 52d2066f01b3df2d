/*
 * Tests each particle's last movement against the physics world, removes those that hit and then
 * tells the object's behaviours. All strikes are collected before the first call goes out, so a
 * handler can already ask get_collision_events for the whole frame. The list lasts until the next
 * update.
 */
#include "engine/addons/particle_collision.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"

namespace eng {

void ParticleCollision::describe(ClassDescriber& d) {
    d.field("collides_with", &ParticleCollision::collides_with);
    d.readonly("strikes", &ParticleCollision::strikes);
}

void ParticleCollision::update() {
    // Cleared before the early return, so a frame without particles or time reports no strikes.
    frame_.clear();
    ParticleSystem* ps = game_object().get_component<ParticleSystem>();
    const float dt = Time::delta_time();
    if (!ps || dt <= 0.0f || ps->particle_count() == 0)
        return;
    const bool local = ps->simulation_space == SimulationSpace::local;
    const Transform& t = ps->transform();
    ps->remove_particles_if([&](const Particle& p) {
        const Vector3 to = local ? t.transform_point(p.position) : p.position;
        const Vector3 velocity = local ? t.transform_direction(p.velocity) : p.velocity;
        const Vector3 path = velocity * dt;
        const float length = glm::length(path);
        // A particle that hardly moved has no direction to cast along, and dividing by its length
        // would fail.
        if (length <= 1e-6f)
            return false;
        // The particle has already moved, so the ray starts one step back: at 10 m/s and 0.02 s,
        // 0.2 metres behind it.
        const std::optional<RaycastHit> hit = Physics::raycast(
            to - path, path / length, length, collides_with, QueryTriggerInteraction::ignore);
        if (!hit)
            return false;
        frame_.push_back(
            {{hit->point, hit->normal, velocity, hit->collider}, &hit->collider->game_object()});
        return true;
    });
    strikes_ += static_cast<int>(frame_.size());
    // Each object struck is told once, in the order first struck.
    std::vector<Ref<GameObject>> told;
    for (const Strike& s : frame_) {
        if (std::find(told.begin(), told.end(), s.struck) != told.end())
            continue;
        told.push_back(s.struck);
        for (Behaviour* b : game_object().get_components<Behaviour>()) {
            // Looked up again for each behaviour, since an earlier handler may have destroyed the
            // struck object.
            GameObject* struck = s.struck.get();
            if (struck && b->enabled() && !b->is_destroy_marked())
                b->on_particle_collision(*struck);
        }
    }
}

int ParticleCollision::get_collision_events(const GameObject& other,
                                            std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const Strike& s : frame_)
        if (s.struck.get() == &other)
            out.push_back(s.event);
    return static_cast<int>(out.size());
}

}  // namespace eng
