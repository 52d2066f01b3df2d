#pragma once
// An enemy's health bar floating above it, facing the camera: a dark back and a fill that
// shrinks towards the left. The enemy's health is its fill fraction, clamped to 0..1. Near the
// camera it shrinks so it never spans more than `maxScreenWidth` of the screen's height.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

class Enemy_HealthBar : public eng::Behaviour {
    ENG_COMPONENT(Enemy_HealthBar)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::Transform> Fill;   // scaled along x by the fill fraction
    float width = 1.2f;              // of the full bar, metres
    bool hidden_while_full = false;  // for what is not obviously a foe until struck
    float maxScreenWidth = 0.18f;    // fraction of the screen's height

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float v);

    void late_update() override;

  private:
    float fill_amount_ = 1.0f;
    bool shown_ = true;
};

// The bar as a child "HealthBar" of `enemy`, `height` metres above its feet.
Enemy_HealthBar* add_enemy_health_bar(eng::GameObject& enemy, float height);
