/*
 * Looks the player up by tag on each call, caching nothing.
 */
#include "game/enemies/current_player.hpp"

#include "engine/core/game_object.hpp"

eng::GameObject* current_player_form() {
    return eng::GameObject::find_with_tag("Player");
}
