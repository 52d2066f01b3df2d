/*
 * Applies a blast once, when the component starts or when detonate() is called before that. A
 * sphere query finds the colliders in range, which are reduced to distinct objects and distinct
 * rigid bodies, leaving out the owner and what lies below it. The objects get their damage first,
 * in full whatever their distance, and the bodies that survive it are then pushed. The blast's own
 * object is destroyed after the same lifetime that is given to its effect.
 */
#include "engine/addons/explosion.hpp"

#include <algorithm>
#include <vector>

#include "engine/addons/damage_delivery.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng {

void Explosion::describe(ClassDescriber& d) {
    d.field("radius", &Explosion::radius);
    d.field("damage", &Explosion::damage);
    d.field("force", &Explosion::force);
    d.field("mask", &Explosion::mask);
    d.field("receive_tag", &Explosion::receive_tag);
    d.field("effect", &Explosion::effect);
    d.field("lifetime", &Explosion::lifetime);
    d.field("owner", &Explosion::owner);
    d.readonly("detonated", &Explosion::detonated);
}

void Explosion::start() {
    detonate();
}

void Explosion::detonate() {
    if (detonated_)
        return;
    // Set before any message goes out, so a hit that calls detonate() again returns at once
    // instead of repeating the blast.
    detonated_ = true;
    const Vector3 centre = transform().position();
    spawn_effect(effect, centre, transform().rotation(), nullptr, lifetime, "Explosion: effect");
    // Gathered first, as handles: a hit may destroy or move what the next one would touch.
    std::vector<Ref<GameObject>> struck;
    std::vector<Ref<Rigidbody>> bodies;
    for (Collider* c :
         Physics::overlap_sphere(centre, radius, mask, QueryTriggerInteraction::ignore)) {
        GameObject& obj = hit_object(*c);
        if (belongs_to(obj, owner.get()))
            continue;
        // Colliders on one body resolve to the same object: a body with three colliders in range
        // is listed once and takes the damage once, not three times.
        if (std::find(struck.begin(), struck.end(), &obj) == struck.end())
            struck.emplace_back(&obj);
        if (Rigidbody* body = c->attached_rigidbody();
            body && std::find(bodies.begin(), bodies.end(), body) == bodies.end())
            bodies.emplace_back(body);
    }
    for (const Ref<GameObject>& ref : struck) {
        if (GameObject* obj = ref.get()) {
            // Points from the centre to the target. Within 1e-4 of the centre it is passed on
            // unnormalised, as dividing by a length near zero would give no usable direction.
            const Vector3 dir = obj->transform().position() - centre;
            deliver_hit(*obj,
                        {damage, centre, glm::length(dir) > 1e-4f ? glm::normalize(dir) : dir,
                         owner.handle()},
                        receive_tag);
        }
    }
    if (force > 0.0f)
        for (const Ref<Rigidbody>& ref : bodies)
            if (Rigidbody* body = ref.get())
                body->add_explosion_force(force, centre, radius, 1.0f, ForceMode::impulse);
    destroy(&game_object(), lifetime);
}

}  // namespace eng
