#pragma once
// A cooldown on a control: StartTimer(time) locks the button and fills the image step by step
// (one step of `delay` seconds of game time at a time) over `time` seconds, then hides the image
// and unlocks the button. Starting again while counting restarts the one cooldown; switching the
// object off mid-count ends it with the button unlocked.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Button;
class Image;
}  // namespace eng

class CountDown : public eng::Behaviour {
    ENG_COMPONENT(CountDown)
    static void describe(eng::ClassDescriber& d);

    float delay = 0.5f;  // seconds of one fill step
    eng::Ref<eng::Image> FillImage;
    eng::Ref<eng::Button> SpecialButton;
    float MaxTime = 0.0f;      // the cooldown's length
    float CurrentTime = 0.0f;  // counted so far; 0 between cooldowns

    void StartTimer(float time);
    void on_disable() override;

  private:
    eng::Routine count(float step);
    void lock(bool locked);
    void finish();
    eng::RoutineId routine_ = 0;
};
