#pragma once
// Fades its object's light from `peak` to dark over `duration` seconds of game time, then
// disables the light: the short flash of an explosion or a shot.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Light;
}

class LightFlash : public eng::Behaviour {
    ENG_COMPONENT(LightFlash)
    static void describe(eng::ClassDescriber& d);

    float peak = 3.0f;
    float duration = 0.25f;

    void start() override;
    void update() override;

  private:
    eng::Ref<eng::Light> light_;
    float elapsed_ = 0.0f;
};
