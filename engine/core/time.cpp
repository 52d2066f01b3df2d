/*
 * Advances a world's clock once per frame and turns the scaled time it gains into whole fixed
 * steps. World::frame calls begin_frame first, then take_fixed_steps, which spends what
 * begin_frame put into the accumulator. The static Time functions read the TimeState of
 * World::current(), so they need a current world.
 */
#include "engine/core/time.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {
TimeState& state() {
    return World::current().time();
}
}  // namespace

void TimeState::begin_frame(double unscaled_dt) {
    unscaled_delta = unscaled_dt;
    delta = unscaled_dt * time_scale;
    unscaled_time += unscaled_dt;
    realtime += unscaled_dt;
    time += delta;
    // Fed with scaled time: at scale 0.5 a 1/60 s frame adds half a step, so fixed steps come
    // every second frame.
    fixed_accumulator += delta;
    ++frame_count;
}

int TimeState::take_fixed_steps() {
    int steps = 0;
    // The tolerance keeps a 1/60 s frame at exactly one step despite rounding.
    while (fixed_accumulator >= fixed_delta - 1e-9 && steps < max_fixed_steps) {
        fixed_accumulator -= fixed_delta;
        ++steps;
    }
    // A 0.2 s frame holds twelve steps: four are taken and the other 8/60 s are dropped here, not
    // carried over.
    if (steps == max_fixed_steps && fixed_accumulator > fixed_delta)
        fixed_accumulator = 0.0;
    if (fixed_accumulator < 0.0)
        fixed_accumulator = 0.0;
    return steps;
}

float Time::delta_time() {
    const TimeState& t = state();
    return static_cast<float>(t.in_fixed_step ? TimeState::fixed_delta : t.delta);
}
float Time::unscaled_delta_time() {
    return static_cast<float>(state().unscaled_delta);
}
float Time::time() {
    return static_cast<float>(state().time);
}
double Time::time_precise() {
    return state().time;
}
float Time::unscaled_time() {
    return static_cast<float>(state().unscaled_time);
}
float Time::realtime_since_startup() {
    return static_cast<float>(state().realtime);
}
float Time::fixed_delta_time() {
    return static_cast<float>(TimeState::fixed_delta);
}
float Time::time_scale() {
    return static_cast<float>(state().time_scale);
}
std::uint64_t Time::frame_count() {
    return state().frame_count;
}

void Time::set_time_scale(float scale) {
    if (scale < 0.0f) {
        log::errorf("Time scale can't be negative ({})", scale);
        return;
    }
    state().time_scale = scale;
}

}  // namespace eng
