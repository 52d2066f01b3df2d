/*
 * Keeps the clamped bus and master levels and the music duck, and multiplies them into one gain
 * per voice.
 */
#include "engine/audio/mix_levels.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void MixLevels::set_bus_volume(AudioBus bus, float volume) {
    buses_[static_cast<int>(bus)] = unit(volume);
}

void MixLevels::set_master_volume(float volume) {
    master_ = unit(volume);
}

bool MixLevels::advance_duck(double dt, bool big_effect_sounding) {
    if (dt <= 0.0)
        return false;
    const float goal = big_effect_sounding ? duck_depth : 1.0f;
    const float tau = goal < duck_ ? duck_attack : duck_release;
    const float before = duck_;
    // An exponential approach, so the frame rate hardly matters: 0.03 s into a big effect, the
    // duck has gone from 1 to about 0.65.
    duck_ += (goal - duck_) * (1.0f - std::exp(-static_cast<float>(dt) / tau));
    // The curve alone would only creep towards the goal; snapping lets later calls return false.
    if (std::abs(goal - duck_) < 1e-3f)
        duck_ = goal;
    return duck_ != before;
}

float MixLevels::gain(const VoiceParams& params) const {
    const float duck = params.bus == AudioBus::music ? duck_ : 1.0f;
    return unit(params.volume) * bus_volume(params.bus) * master_ * duck;
}

}  // namespace eng
