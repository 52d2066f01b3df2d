#pragma once
// A shot in flight: moves along its heading at `speed` each physics step, turning towards its
// seek target when it has one, and hits the first solid collider on the way (triggers and its
// owner's colliders are passed through). A hit with no blast radius goes to what it struck
// (deliver_hit); with one, an explosion at the hit point deals it to everything around. Either
// way the impact effect plays and the shot ends; at the end of its lifetime it just fizzles.
// Before a hit is dealt, the shot's own object gets "ProjectileHit" with the struck object.
#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics.hpp"

namespace eng {

class Projectile : public Behaviour {
    ENG_COMPONENT(Projectile)
    static void describe(ClassDescriber& d);
    static constexpr std::string_view hit_message = "ProjectileHit";

    float speed = 30.0f;
    float lifetime = 3.0f;
    float damage = 20.0f;
    LayerMask hit_mask = all_layers;
    std::string receive_tag = "Enemy";  // what also gets "ReceiveDamage"
    float blast_radius = 0.0f;          // 0: the struck object alone takes the hit
    float blast_force = 0.0f;
    std::string impact_effect;  // prefab spawned where it hits
    std::string trail_effect;   // prefab that follows it and is left to fade at the end
    Ref<GameObject> owner;      // never hit; set by the launcher
    Ref<GameObject> target;     // seeks it while set
    float turn_rate = 180.0f;   // degrees per second when seeking

    void start() override;
    void fixed_update() override;

    float age() const { return age_; }

  private:
    void impact(const RaycastHit& hit, const Vector3& heading);
    void finish();
    float age_ = 0.0f;
    bool done_ = false;
    Ref<GameObject> trail_;
};

}  // namespace eng
