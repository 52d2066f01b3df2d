#pragma once
// What the player hears of their own health, read from the HUD's health bar so every kind of
// damage is covered without a call: a grunt when it drops, a heartbeat every `beat` seconds while
// it is below `low`, and a last cry when it empties. Flat (it is the player's own body), on the
// effects bus.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Image;
}

class PlayerHealthSounds : public eng::Behaviour {
    ENG_COMPONENT(PlayerHealthSounds)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::Image> bar;
    float low = 0.25f;   // of a full bar
    float beat = 0.85f;  // seconds between heartbeats

    void start() override;
    void update() override;

  private:
    float last_ = 1.0f;
    float since_beat_ = 0.0f;
};
