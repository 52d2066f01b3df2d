#pragma once
// The receiver of enemy fire on a player form: each "ApplyDamage" is one hit on the HUD's health
// bar through the session state, which loses the level when the bar is empty.
#include "engine/core/behaviour.hpp"

class Damage_Script_Player : public eng::Behaviour {
    ENG_COMPONENT(Damage_Script_Player)
    static void describe(eng::ClassDescriber& d);

    void ApplyDamage();
};
