#include "game/player/hit_box_damage.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/particle_system.hpp"
#include "game/content/game_sounds.hpp"
#include "game/content/impact_sounds.hpp"
#include "game/player/player_controller.hpp"

namespace {

// The strike's own sound: a fist, a foot, the blade; a special's kick box lands hardest.
std::string_view impact_sound(ColliderType type, bool special) {
    if (special)
        return "SpecialHit";
    switch (type) {
        case ColliderType::Sword:
            return "SwordHit";
        case ColliderType::RightKick:
        case ColliderType::LeftKick:
            return "KickHit";
        default:
            return "PunchHit";
    }
}

}  // namespace

void HitBoxDamage::describe(eng::ClassDescriber& d) {
    d.field("Attack", &HitBoxDamage::Attack);
    d.field("IsSpecial", &HitBoxDamage::IsSpecial);
    d.field("Type", &HitBoxDamage::Type);
    d.field("DamageAmount", &HitBoxDamage::DamageAmount);
    d.field("LayerNumber", &HitBoxDamage::LayerNumber);
    d.field("Control", &HitBoxDamage::Control);
    d.field("kickDamage", &HitBoxDamage::kickDamage);
    d.field("Hit_particle", &HitBoxDamage::Hit_particle);
}

bool HitBoxDamage::faces(const eng::Collider& other, const PlayerController& robot) const {
    // Something in front of the robot at the height of the blow, not the ground under a kick.
    const eng::Vector3 from = robot.transform().position() + eng::Vector3(0.0f, 1.2f, 0.0f);
    eng::Vector3 to = transform().position() - from;
    to.y = 0.0f;
    const float reach = glm::length(to);
    if (reach < 1e-3f)
        return false;
    const auto hit = eng::Physics::raycast(from, to / reach, reach + 0.6f,
                                           eng::LayerMask{1} << other.game_object().layer(),
                                           eng::QueryTriggerInteraction::ignore);
    return hit && hit->collider == &other;
}

void HitBoxDamage::sound_blow(const eng::GameObject& struck, const eng::Vector3& at) const {
    // The fist, foot or blade, and what it meets answering.
    play_effect_at(impact_sound(Type, kickDamage), at);
    play_impact(ImpactKind::blow, struck, at);
}

void HitBoxDamage::awake() {
    Control = game_object().get_component_in_parent<PlayerController>();
}

void HitBoxDamage::on_trigger_enter(eng::Collider& other) {
    // A box made before its robot's controller finds it now.
    if (!Control)
        Control = game_object().get_component_in_parent<PlayerController>();
    eng::GameObject& struck = other.game_object();
    PlayerController* own = Control.get();
    if (own && struck.transform().is_child_of(own->transform()))
        return;
    if (struck.layer() != LayerNumber) {
        // A blow landing on a wall shows its sparks and sounds there, and hurts nothing.
        if (Attack && own && !other.is_trigger() && faces(other, *own)) {
            if (Hit_particle)
                Hit_particle->play();
            sound_blow(struck, transform().position());
        }
        return;
    }
    if (Attack) {
        Attack = false;
        if (kickDamage) {
            struck.send_message("SpecialAttackDamage");
            eng::log::info(struck.name());
        } else {
            struck.send_message("PunchDamage");
        }
        if (own) {
            own->Target = &struck;
            own->MeleeImpact();
        }
        sound_blow(struck, struck.transform().position());
    }
    if (Hit_particle)
        Hit_particle->play();
}
