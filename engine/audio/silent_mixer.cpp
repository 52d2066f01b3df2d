/*
 * Tracks playing sounds without producing audio: play enters a voice in a map, advance moves its
 * clock and drops it once its clip has run out, and the other calls look it up by id. A voice that
 * ended, was stopped or was replaced is simply absent, so later calls with its id do nothing or
 * return zero.
 */
#include "engine/audio/silent_mixer.hpp"

#include <cmath>

namespace eng {

VoiceId SilentMixer::play(const AudioClipPtr& clip, const VoiceParams& params) {
    if (!clip || clip->frames() == 0)
        return 0;
    if (static_cast<int>(voices_.size()) >= max_voices_) {
        const auto victim = replaceable_voice(voices_, params.priority);
        if (victim == voices_.end())
            return 0;
        voices_.erase(victim);
    }
    // Ids are used up by accepted sounds alone and start at 1, which leaves 0 to mean refused.
    const VoiceId id = next_id_++;
    voices_[id] = Voice{clip, params, false, 0.0};
    return id;
}

void SilentMixer::stop(VoiceId voice) {
    voices_.erase(voice);
}

void SilentMixer::set_paused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.paused = paused;
}

void SilentMixer::set_volume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.params.volume = volume;
}

bool SilentMixer::is_playing(VoiceId voice) const {
    return voices_.count(voice) > 0;
}

float SilentMixer::voice_time(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : static_cast<float>(it->second.time);
}

float SilentMixer::voice_volume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.params.volume;
}

void SilentMixer::advance(double dt) {
    if (dt <= 0.0)
        return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.paused || (global_pause_ && !v.params.ignore_listener_pause)) {
            ++it;
            continue;
        }
        const double length = v.clip->length();
        v.time += dt;
        if (v.time >= length) {
            if (v.params.loop) {
                // The overshoot is kept: a 1.5 s loop at 1.4 s advanced by 0.3 s lands at 0.2 s.
                v.time = std::fmod(v.time, length);
            } else {
                // erase returns the next voice, so this path must skip the increment below.
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace eng
