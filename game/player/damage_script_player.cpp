#include "game/player/damage_script_player.hpp"

#include <algorithm>

#include "game/core/game_manager.hpp"

void Damage_Script_Player::describe(eng::ClassDescriber& d) {
    d.op("ApplyDamage", &Damage_Script_Player::ApplyDamage);
}

float Damage_Script_Player::damage_of(const eng::MessageArg& hit) {
    const auto* record = std::get_if<eng::DamageInfo>(&hit);
    if (!record || !(record->amount > 0.0f))
        return GameManager::base_hit_damage;
    return std::min(record->amount, 1.0f);
}

void Damage_Script_Player::ApplyDamage(const eng::MessageArg& hit) {
    GameManager::Instance().CheckPLayerDead(damage_of(hit));
}
