#include "game/player/damage_script_player.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/damage_cues.hpp"

namespace {

const eng::GameObject* source_of(const eng::DamageInfo& record) {
    return dynamic_cast<const eng::GameObject*>(eng::Object::resolve(record.source));
}

}  // namespace

void Damage_Script_Player::describe(eng::ClassDescriber& d) {
    d.op("ApplyDamage", &Damage_Script_Player::ApplyDamage);
}

float Damage_Script_Player::damage_of(const eng::MessageArg& hit) {
    const auto* record = std::get_if<eng::DamageInfo>(&hit);
    if (!record || !(record->amount > 0.0f))
        return GameManager::base_hit_damage;
    // Only an enemy's weapons carry amounts meant for the player's bar; the weapons package's
    // own amounts are in points of some other scale.
    const eng::GameObject* source = source_of(*record);
    if (!source || !source->compare_tag("Enemy"))
        return GameManager::base_hit_damage;
    return std::min(record->amount, 1.0f);
}

void Damage_Script_Player::ApplyDamage(const eng::MessageArg& hit) {
    GameManager::Instance().CheckPLayerDead(damage_of(hit));
    const auto* record = std::get_if<eng::DamageInfo>(&hit);
    // Found at the first hit: the HUD is built after the forms.
    if (!cues_)
        cues_ = eng::GameObject::find_first_component<Damage_Cues>();
    Damage_Cues* cues = cues_.get();
    if (!record || !cues)
        return;
    // From the shooter where it is known, else back along the shot's flight.
    const eng::Vector3 at = transform().position();
    const eng::GameObject* source = source_of(*record);
    cues->hit_from(source ? source->transform().position() : at - record->direction * 10.0f, at);
}
