/*
 * Keeps voices as plain records in a map and produces no sound. play() adds a record and hands out
 * its id, the setters edit it through that id, and advance() moves its clock, removes it when its
 * clip is over and feeds the music duck. An id whose voice has ended, was stopped or was replaced
 * is ignored by the setters and reads as not playing, zero or null.
 */
#include "engine/audio/silent_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

VoiceId SilentMixer::play(const AudioClipPtr& clip, const VoiceParams& params) {
    if (!clip || clip->frames() == 0)
        return 0;
    // The victim is erased before the new voice goes in, so the map never outgrows max_voices_.
    // When no voice may give way, the new sound is dropped and the caller gets 0.
    if (static_cast<int>(voices_.size()) >= max_voices_) {
        const auto victim = replaceable_voice(
            voices_, params.priority,
            [](auto& kv) -> const VoiceParams& { return kv.second.params; },
            [](auto& kv) { return kv.first; });
        if (victim == voices_.end())
            return 0;
        voices_.erase(victim);
    }
    // Ids rise from 1 and are not reused, so an old id cannot reach the voice that took its place,
    // and map order is age order.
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

void SilentMixer::set_pitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.params.pitch = pitch;
}

void SilentMixer::set_position(VoiceId voice, const Vector3& position) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.params.position = position;
}

void SilentMixer::set_listener(const Vector3& position, const Vector3&, const Vector3&) {
    listener_ = position;
}

bool SilentMixer::is_playing(VoiceId voice) const {
    return voices_.count(voice) > 0;
}

float SilentMixer::voice_time(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : static_cast<float>(it->second.time);
}

const VoiceParams* SilentMixer::voice_params(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second.params;
}

float SilentMixer::voice_volume(VoiceId voice) const {
    const VoiceParams* p = voice_params(voice);
    return p ? p->volume : 0.0f;
}

float SilentMixer::voice_gain(VoiceId voice) const {
    const VoiceParams* p = voice_params(voice);
    return p ? levels_.gain(*p) : 0.0f;
}

std::vector<VoiceId> SilentMixer::voices_of(std::string_view clip_name) const {
    std::vector<VoiceId> found;
    for (const auto& [id, v] : voices_)
        if (v.clip->name() == clip_name)
            found.push_back(id);
    return found;
}

void SilentMixer::advance(double dt) {
    if (dt <= 0.0)
        return;
    bool big_effect = false;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Skipped before the duck test below, so a paused big effect does not hold the music down.
        if (v.paused || (global_pause_ && !v.params.ignore_listener_pause)) {
            ++it;
            continue;
        }
        const double length = v.clip->length();
        // A negative pitch counts as 0: the clock stands still and the voice does not end by
        // itself.
        v.time += dt * std::max(v.params.pitch, 0.0f);
        if (v.time >= length) {
            if (v.params.loop) {
                // Keeps the overshoot: a 2 s loop at 1.9 s with pitch 1.5 and dt 0.2 reaches 2.2
                // and goes on from 0.2.
                v.time = std::fmod(v.time, length);
            } else {
                it = voices_.erase(it);
                continue;
            }
        }
        big_effect = big_effect || v.params.ducks_music;
        ++it;
    }
    // Runs even with no voices left, so the duck also gets its time steps after the last effect
    // has ended.
    levels_.advance_duck(dt, big_effect);
}

}  // namespace eng
