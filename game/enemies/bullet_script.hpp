#pragma once
// On the player's bullet stream (a particle system with ParticleCollision): where its tracers
// strike something, the impact effect `hitEffect` is moved to the first strike, turned to face
// out of the surface, and played. It deals no damage: the gun's aim ray does.
#include <vector>

#include "engine/addons/particle_collision.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class ParticleSystem;
}

class BulletScript : public eng::Behaviour {
    ENG_COMPONENT(BulletScript)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::Transform> hitEffect;  // carries the impact's particle systems
    eng::Ref<eng::ParticleSystem> part;  // the stream, on this object
    std::vector<eng::ParticleCollisionEvent> collisionEvents;

    void awake() override;
    void on_particle_collision(eng::GameObject& other) override;

    // Impacts shown so far.
    int impacts() const { return impacts_; }

  private:
    int impacts_ = 0;
    std::vector<eng::Ref<eng::ParticleSystem>> effect_systems_;
};
