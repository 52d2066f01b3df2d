/*
 * Flies a shot one physics step at a time. Each step ages it, turns it towards an active target,
 * casts a ray over the distance it is about to cover, then either moves it or hands the first hit
 * that is not its owner's to impact. A direct hit, a blast and an expired lifetime all end in
 * finish, which sets done_ so that a later step does nothing. The trail effect hangs below the
 * shot until finish lets it go.
 */
#include "engine/addons/projectile.hpp"

#include <algorithm>

#include "engine/addons/damage_delivery.hpp"
#include "engine/addons/explosion.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"

namespace eng {

void Projectile::describe(ClassDescriber& d) {
    d.field("speed", &Projectile::speed);
    d.field("lifetime", &Projectile::lifetime);
    d.field("damage", &Projectile::damage);
    d.field("hit_mask", &Projectile::hit_mask);
    d.field("receive_tag", &Projectile::receive_tag);
    d.field("blast_radius", &Projectile::blast_radius);
    d.field("blast_force", &Projectile::blast_force);
    d.field("impact_effect", &Projectile::impact_effect);
    d.field("trail_effect", &Projectile::trail_effect);
    d.field("owner", &Projectile::owner);
    d.field("target", &Projectile::target);
    d.field("turn_rate", &Projectile::turn_rate);
    d.readonly("age", &Projectile::age);
}

void Projectile::start() {
    // With no effect object returned, trail_ stays empty and finish skips the detaching.
    if (GameObject* fx = spawn_effect(trail_effect, transform().position(), transform().rotation(),
                                      &transform(), 0.0f, "Projectile: trail_effect"))
        trail_ = fx;
}

void Projectile::fixed_update() {
    if (done_)
        return;
    const float dt = Time::fixed_delta_time();
    age_ += dt;
    if (age_ > lifetime) {
        finish();
        return;
    }
    Transform& t = transform();
    if (GameObject* goal = target.get(); goal && goal->active_in_hierarchy()) {
        const Vector3 to = goal->transform().position() - t.position();
        // A target at the shot's own position gives no direction to look along, so the heading is
        // kept.
        if (glm::length(to) > 1e-4f)
            t.set_rotation(rotate_towards(t.rotation(), look_rotation(to), turn_rate * dt));
    }
    const Vector3 heading = t.forward();
    const float step = speed * dt;
    // The ray is as long as the step, so a fast shot cannot jump over a thin collider: at speed 30
    // and a 0.02 s step it covers 0.6. The loop takes the first hit it accepts, so it relies on
    // the hits coming nearest first.
    for (const RaycastHit& hit : Physics::raycast_all(t.position(), heading, step, hit_mask,
                                                      QueryTriggerInteraction::ignore)) {
        if (belongs_to(hit.collider->game_object(), owner.get()))
            continue;
        impact(hit, heading);
        return;
    }
    t.set_position(t.position() + heading * step);
}

void Projectile::impact(const RaycastHit& hit, const Vector3& heading) {
    transform().set_position(hit.point);
    // What the shot struck, for whatever on it makes the hit heard.
    game_object().send_message(hit_message, &hit.collider->game_object());
    const DamageInfo info{damage, hit.point, heading, owner.handle()};
    if (blast_radius > 0.0f) {
        // The explosion deals the hit to everything in reach, the struck object included.
        GameObject* blast = GameObject::create("Explosion");
        blast->transform().set_position(hit.point);
        auto* e = blast->add_component<Explosion>();
        e->radius = blast_radius;
        e->damage = damage;
        e->force = blast_force;
        e->receive_tag = receive_tag;
        e->mask = hit_mask;
        e->owner = owner;
        e->effect = impact_effect;
        // Detonating comes last, once the fields it works from are set.
        e->detonate();
    } else {
        deliver_hit(hit_object(*hit.collider), info, receive_tag);
        spawn_effect(impact_effect, hit.point, look_rotation(-heading), nullptr, 3.0f,
                     "Projectile: impact_effect");
    }
    finish();
}

void Projectile::finish() {
    // Set before the destroy calls, since the object may still get a physics step before it is
    // gone.
    done_ = true;
    // The smoke already in the air stays and thins out.
    if (GameObject* fx = trail_.get(); fx && !fx->is_destroy_marked()) {
        // Detached first, because a child would be destroyed along with the shot.
        fx->transform().set_parent(nullptr, true);
        float linger = 0.0f;
        for (ParticleSystem* ps : fx->get_components_in_children<ParticleSystem>(true)) {
            ps->stop();
            // The longest particle lifetime decides: systems of 0.5 and 1.2 seconds keep the
            // effect for 1.2.
            linger = std::max(linger, ps->start_lifetime);
        }
        destroy(fx, linger);
    }
    destroy(&game_object());
}

}  // namespace eng
