#include "game/level/count_down.hpp"

#include <cmath>

#include "engine//core/game_object.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/content/game_sounds.hpp"

void CountDown::describe(eng::ClassDescriber& d) {
    d.op("StartTimer", &CountDown::StartTimer);
    d.field("delay", &CountDown::delay);
    d.field("MaxTime", &CountDown::MaxTime);
    d.field("CurrentTime", &CountDown::CurrentTime);
}

void CountDown::StartTimer(float time) {
    if (routine_ != 0) {
        stop_coroutine(routine_);
        routine_ = 0;
    }
    MaxTime = time;
    CurrentTime = 0.0f;
    lock(true);
    // A step that is no step would never reach the end and leave the button locked for good.
    if (!(delay > 0.0f) || !std::isfinite(delay)) {
        eng::log::errorf(
            "CountDown {}: delay {} must be above 0 seconds; the cooldown ends at once",
            game_object().name(), delay);
        finish();
        return;
    }
    if (!(CurrentTime < MaxTime)) {
        finish();
        return;
    }
    routine_ = start_coroutine(count(delay));
    if (routine_ == 0)  // switched off: nothing will count, so nothing stays locked
        finish();
}

void CountDown::on_disable() {
    // The object's routines stop with it; the button must not stay locked.
    if (routine_ != 0) {
        routine_ = 0;
        finish();
    }
}

eng::Routine CountDown::count(float step) {
    while (CurrentTime < MaxTime) {
        co_await eng::wait_seconds(step);
        CurrentTime += step;
        if (FillImage)
            FillImage->set_fill_amount(CurrentTime / MaxTime);
    }
    routine_ = 0;
    finish();
}

void CountDown::lock(bool locked) {
    if (FillImage)
        FillImage->game_object().set_active(locked);
    if (SpecialButton)
        SpecialButton->set_interactable(!locked);
}

void CountDown::finish() {
    CurrentTime = 0.0f;
    if (FillImage)
        FillImage->set_fill_amount(0.0f);
    lock(false);
    play_interface_sound("AbilityReady");
}
