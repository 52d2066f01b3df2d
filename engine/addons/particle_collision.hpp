#pragma once
// Lets the particles of the ParticleSystem on its object strike the physics world: each frame,
// after the system has moved them, every particle's path of that frame is cast against the
// colliders of `collides_with` (triggers are passed through). A particle that strikes dies
// there, the strike is kept as a collision event, and every enabled behaviour of this object
// hears on_particle_collision(struck object) once per object struck that frame.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics/physics.hpp"

namespace eng {

class Collider;
class ParticleSystem;

struct ParticleCollisionEvent {
    Vector3 intersection{0.0f};  // where the particle struck
    Vector3 normal{0.0f};        // of the surface struck
    Vector3 velocity{0.0f};      // of the particle as it struck
    Ref<Collider> collider;
};

class ParticleCollision : public Behaviour {
    ENG_COMPONENT(ParticleCollision)
    static void describe(ClassDescriber& d);
    // After the particle systems have moved their particles.
    static constexpr int execution_order = 100;

    LayerMask collides_with = all_layers;

    void update() override;

    // This frame's strikes on `other` into `out` (cleared first); how many there are.
    int get_collision_events(const GameObject& other,
                             std::vector<ParticleCollisionEvent>& out) const;
    // Strikes since the component started.
    int strikes() const { return strikes_; }

  private:
    struct Strike {
        ParticleCollisionEvent event;
        Ref<GameObject> struck;
    };
    std::vector<Strike> frame_;
    int strikes_ = 0;
};

}  // namespace eng
