/*
 * Answers a collision report from the particle stream by moving one shared effect object to the
 * strike and replaying its particle systems. Those systems are cached at the first strike, so
 * hitEffect has to stay the same object afterwards.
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
    // Leaving on a count of zero also guards front() below, which needs at least one event.
    if (!collisions || collisions->get_collision_events(other, collisionEvents) == 0)
        return;
    eng::Transform* effect = hitEffect.get();
    if (!effect)
        return;
    const eng::ParticleCollisionEvent& first = collisionEvents.front();
    effect->set_position(first.intersection);
    // A normal of almost no length gives no direction to face, so the effect keeps its previous
    // rotation.
    if (glm::length(first.normal) > 1e-4f)
        effect->set_rotation(eng::look_rotation(first.normal));
    // Found once: a strike moves and replays the same systems, it allocates nothing.
    if (effect_systems_.empty())
        for (eng::ParticleSystem* ps :
             effect->game_object().get_components_in_children<eng::ParticleSystem>(true))
            effect_systems_.emplace_back(ps);
    // Restarted, so each strike bursts anew while the last one's sparks still fly.
    for (const eng::Ref<eng::ParticleSystem>& ps : effect_systems_)
        if (ps) {
            ps->stop(false);
            ps->play(false);
        }
    // Reports without events or without a hitEffect have returned by now and are not counted.
    ++impacts_;
}
