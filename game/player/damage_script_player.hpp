#pragma once
// The receiver of enemy fire on every player form (robot, car, snake): each "ApplyDamage" is one
// hit on the HUD's health bar through the session state, which loses the level when the bar is
// empty. A hit whose damage record names an enemy as its source takes the record's amount, a
// fraction of the bar (the enemy kind's authored threat); any other hit takes the base hit. Each
// hit also lights the screen's edge toward where it came from (Damage_Cues).
#include "engine/core/behaviour.hpp"
#include "engine/core/message_arg.hpp"
#include "engine/core/ref.hpp"

class Damage_Cues;

class Damage_Script_Player : public eng::Behaviour {
    ENG_COMPONENT(Damage_Script_Player)
    static void describe(eng::ClassDescriber& d);

    void ApplyDamage(const eng::MessageArg& hit);

    // The fraction of the bar `hit` takes outside free-roam mode.
    static float damage_of(const eng::MessageArg& hit);

  private:
    eng::Ref<Damage_Cues> cues_;
};
