#include "game/player/hit_box_damage.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/particle_system.hpp"
#include "game/content/game_sounds.hpp"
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

void HitBoxDamage::awake() {
    Control = game_object().get_component_in_parent<PlayerController>();
}

void HitBoxDamage::on_trigger_enter(eng::Collider& other) {
    // A box made before its robot's controller finds it now.
    if (!Control)
        Control = game_object().get_component_in_parent<PlayerController>();
    eng::GameObject& struck = other.game_object();
    if (struck.layer() != LayerNumber)
        return;
    if (PlayerController* pc = Control.get(); pc && struck.transform().is_child_of(pc->transform()))
        return;
    if (Attack) {
        Attack = false;
        if (kickDamage) {
            struck.send_message("SpecialAttackDamage");
            eng::log::info(struck.name());
        } else {
            struck.send_message("PunchDamage");
        }
        if (PlayerController* pc = Control.get())
            pc->Target = &struck;
        play_effect_at(impact_sound(Type, kickDamage), struck.transform().position());
    }
    if (Hit_particle)
        Hit_particle->play();
}
