#pragma once
// Turns every landing of the robot into a shock wave: cars near it are thrown up and away,
// enemies near it get "PlayerJumpDamage", dust rolls out and a thud plays. Stomp() is the same
// shock on demand from the ground (a slam with a wave of its own and a camera jolt); its control's
// cooldown starts from `onStomp`. The transform controls are hidden while the robot is airborne
// (changing form mid-air is not allowed) and those it hid come back on landing; a control
// something else hid (aim mode) stays hidden.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/event.hpp"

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
    std::string stomp_effect = "StompWave";  // effect prefab
    float stomp_effect_lifetime = 1.6f;
    float stompKick = 0.15f;  // camera jolt, metres
    // A stomp happened (not one refused in the air).
    eng::Event<> onStomp;

    void awake() override;
    void update() override;

    // The ground slam: refused while airborne.
    void Stomp();

    // How many landings have sent the shock.
    int shocks() const { return shocks_; }

  private:
    void hide_controls();
    void show_hidden_controls();
    void shock();

    bool hid1_ = false, hid2_ = false;
    int shocks_ = 0;
};
