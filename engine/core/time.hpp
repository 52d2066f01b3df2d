#pragma once
#include <cstdint>

namespace eng {

// Game time of the current world. Scaled time stops at time scale 0; unscaled time does not.
class Time {
  public:
    static float delta_time();  // the fixed delta inside fixed steps
    static float unscaled_delta_time();
    static float time();
    static double time_precise();
    static float unscaled_time();
    static float realtime_since_startup();
    static float fixed_delta_time();
    static float time_scale();
    static void set_time_scale(float scale);  // negative values are refused
    static std::uint64_t frame_count();
};

struct TimeState {
    static constexpr double fixed_delta = 1.0 / 60.0;
    static constexpr int max_fixed_steps = 4;  // a long frame must not spiral

    double delta = 0.0;
    double unscaled_delta = 0.0;
    double time = 0.0;
    double unscaled_time = 0.0;
    double realtime = 0.0;
    double time_scale = 1.0;
    double fixed_accumulator = 0.0;
    std::uint64_t frame_count = 0;
    bool in_fixed_step = false;

    void begin_frame(double unscaled_dt);
    // How many fixed steps this frame holds (consumes them from the accumulator).
    int take_fixed_steps();
};

}  // namespace eng
