#pragma once
// A close-in enemy's blow (a snake's bite, a brute's fist): while its Robot_AI attacks and the
// player's current form is within `Reach`, it strikes the form every `Interval` seconds with
// "ApplyDamage" carrying `Damage` (a fraction of the player's bar), the first strike half an
// interval after it closes in. Each strike sounds on the form's surface (impact_sounds.hpp).
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

class Robot_AI;

class Enemy_Melee : public eng::Behaviour {
    ENG_COMPONENT(Enemy_Melee)
    static void describe(eng::ClassDescriber& d);
    // After Robot_AI has decided the frame.
    static constexpr int execution_order = 10;

    float Damage = 0.02f;
    float Interval = 1.0f;  // seconds between strikes
    float Reach = 3.0f;     // metres from the enemy's feet to the form's
    int strikes = 0;        // delivered so far

    void awake() override;
    void update() override;

  private:
    eng::Ref<Robot_AI> ai_;
    float cooldown_ = 0.0f;
};
