/*
 * Registers ApplyDamage under its name and forwards each call to the session's CheckPLayerDead.
 */
#include "game/player/damage_script_player.hpp"

#include "game/core/game_manager.hpp"

void Damage_Script_Player::describe(eng::ClassDescriber& d) {
    d.op("ApplyDamage", &Damage_Script_Player::ApplyDamage);
}

void Damage_Script_Player::ApplyDamage() {
    GameManager::Instance().CheckPLayerDead();
}
