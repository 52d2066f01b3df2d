#pragma once
// One melee hit box of the robot (a fist, a foot, the sword, the body): a trigger collider that,
// while armed by an attack state, sends the first enemy it touches one hit message, makes it the
// robot's damage target and gives the blow its weight (a hit-stop and a camera kick). Contacts
// off the enemy layer and with the robot's own colliders are no hits; an armed blow on a wall or
// a car in front of the robot sparks there (the ground a kick grazes does not). A blow sounds the
// fist, foot or blade and the surface it meets (impact_sounds.hpp).
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/event.hpp"
#include "game/player/combat_types.hpp"

namespace eng {
class ParticleSystem;
}
class PlayerController;

class HitBoxDamage : public eng::Behaviour {
    ENG_COMPONENT(HitBoxDamage)
    static void describe(eng::ClassDescriber& d);

    bool Attack = false;
    bool IsSpecial = false;
    ColliderType Type = ColliderType::RightHand;
    eng::Event<> TriggerEnter;
    float DamageAmount = 0.0f;
    int LayerNumber = 0;
    eng::Ref<PlayerController> Control;
    bool kickDamage = false;
    eng::Ref<eng::ParticleSystem> Hit_particle;

    void awake() override;
    void on_trigger_enter(eng::Collider& other) override;

  private:
    bool faces(const eng::Collider& other, const PlayerController& robot) const;
    void sound_blow(const eng::GameObject& struck, const eng::Vector3& at) const;
};
