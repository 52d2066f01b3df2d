#pragma once
// Turns every landing of the robot into a shock wave: cars near it are thrown up and away,
// enemies near it get "PlayerJumpDamage", dust rolls out and a thud plays. The transform
// controls are hidden while the robot is airborne (changing form mid-air is not allowed) and
// those it hid come back on landing; a control something else hid (aim mode) stays hidden.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class AudioSource;
}
class ThirdPersonCharacter;

class JumpEffect : public eng::Behaviour {
    ENG_COMPONENT(JumpEffect)
    static void describe(eng::ClassDescriber& d);

    static constexpr float shock_radius = 20.0f;
    static constexpr float shock_force = 100.0f;
    static constexpr float shock_upwards = 20.0f;

    bool isLanded = false;
    eng::Ref<ThirdPersonCharacter> tps_controller;
    std::string jump_Hit_effect = "LandingDust";  // effect prefab
    float jump_Hit_effect_lifetime = 1.6f;
    eng::Ref<eng::GameObject> transformButton1;
    eng::Ref<eng::GameObject> transformButton2;
    eng::Ref<eng::AudioSource> Jump_Impact;

    void awake() override;
    void update() override;

    // How many landings have sent the shock.
    int shocks() const { return shocks_; }

  private:
    void hide_controls();
    void show_hidden_controls();
    void shock();

    bool hid1_ = false, hid2_ = false;
    int shocks_ = 0;
};
