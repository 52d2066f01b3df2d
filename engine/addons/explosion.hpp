#pragma once
// A blast: on detonation every object with a solid collider within `radius` (each once, its
// owner's spared) takes the hit through deliver_hit, bodies are pushed away, and the effect
// prefab plays. Detonates by itself before its first update when nobody did; the object goes
// once the effect has had its time.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics.hpp"

namespace eng {

class Explosion : public Behaviour {
    ENG_COMPONENT(Explosion)
    static void describe(ClassDescriber& d);

    float radius = 4.0f;
    float damage = 30.0f;
    float force = 0.0f;  // explosion force on bodies in reach
    LayerMask mask = all_layers;
    std::string receive_tag = "Enemy";
    std::string effect;  // prefab played at the blast
    float lifetime = 2.0f;
    Ref<GameObject> owner;

    void start() override;
    void detonate();
    bool detonated() const { return detonated_; }

  private:
    bool detonated_ = false;
};

}  // namespace eng
