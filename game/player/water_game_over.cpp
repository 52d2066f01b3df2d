/*
 * Reports a lost level with the reason FellInWater when an object tagged Player collides with this
 * one; other collisions are ignored.
 */
#include "game/player/water_game_over.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/loss_reason.hpp"

void Water_Game_Over::on_collision_enter(const eng::Collision& collision) {
    if (collision.game_object && collision.game_object->compare_tag("Player"))
        GameManager::Instance().GameLoose(LossReason::FellInWater);
}
