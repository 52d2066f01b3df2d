/*
 * Turns a particle collision into one visible impact. The callback refills the shared
 * collisionEvents buffer, places the single hitEffect object at the first event and restarts the
 * particle systems beneath it, so one effect object serves strike after strike.
 */
#include "game/enemies/bullet_script.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/particle_system.hpp"

void BulletScript::describe(eng::ClassDescriber& d) {
    d.field("hitEffect", &BulletScript::hitEffect);
    d.field("part", &BulletScript::part);
    d.readonly("impacts", &BulletScript::impacts);
}

void BulletScript::awake() {
    part = game_object().get_component<eng::ParticleSystem>();
    collisionEvents.clear();
}

void BulletScript::on_particle_collision(eng::GameObject& other) {
    const auto* collisions = game_object().get_component<eng::ParticleCollision>();
    if (!collisions || collisions->get_collision_events(other, collisionEvents) == 0)
        return;
    eng::Transform* effect = hitEffect.get();
    if (!effect)
        return;
    const eng::ParticleCollisionEvent& first = collisionEvents.front();
    effect->set_position(first.intersection);
    // A near-zero normal gives no direction to look along, so the effect then keeps its previous
    // rotation.
    if (glm::length(first.normal) > 1e-4f)
        effect->set_rotation(eng::look_rotation(first.normal));
    // Restarted, so each strike bursts anew while the last one's sparks still fly.
    for (eng::ParticleSystem* ps :
         effect->game_object().get_components_in_children<eng::ParticleSystem>(true)) {
        ps->stop(false);
        ps->play(false);
    }
    // Reached only once an effect was placed: strikes without a hitEffect are not counted.
    ++impacts_;
}
