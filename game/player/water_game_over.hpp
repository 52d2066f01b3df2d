#pragma once
// A water surface: the player's form running into it loses the level.
#include "engine/core/behaviour.hpp"

class Water_Game_Over : public eng::Behaviour {
    ENG_COMPONENT(Water_Game_Over)

    void on_collision_enter(const eng::Collision& collision) override;
};
