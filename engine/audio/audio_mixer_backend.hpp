#pragma once
// What the audio sources need from a mixer: voices that play a clip at a volume, loop or end
// after the clip's length, pause alone or all together. The device mixer and the silent mixer
// of headless runs implement it; the silent one keeps exactly the same state.
#include <cstdint>

#include "engine/audio/audio_clip.hpp"

namespace eng {

using VoiceId = std::uint64_t;  // 0 is no voice

struct VoiceParams {
    float volume = 1.0f;  // 0..1, after mute and the source's scale
    bool loop = false;
    int priority = 128;  // 0 most important .. 256 least
    bool ignore_listener_pause = false;
};

// The voice a new sound of `priority` may take when every voice is in use: the least important
// one (largest priority number), the oldest of equals, if it is no more important than the new
// sound; end() otherwise. `voices` maps rising ids (so age) to voices with `params`.
template <class Voices>
auto replaceable_voice(Voices& voices, int priority) {
    auto victim = voices.end();
    for (auto it = voices.begin(); it != voices.end(); ++it)
        if (victim == voices.end() || it->second.params.priority > victim->second.params.priority)
            victim = it;
    if (victim != voices.end() && victim->second.params.priority < priority)
        return voices.end();
    return victim;
}

class AudioMixerBackend {
  public:
    virtual ~AudioMixerBackend() = default;
    // A new voice, or 0 when every voice is taken by more important sounds.
    virtual VoiceId play(const AudioClipPtr& clip, const VoiceParams& params) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void set_paused(VoiceId voice, bool paused) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
    // False once a voice ended (stopped, finished, or taken for a more important sound).
    virtual bool is_playing(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual float voice_time(VoiceId voice) const = 0;
    virtual void set_global_pause(bool paused) = 0;
    virtual void set_master_volume(float volume) = 0;
    // Advances the voices by unscaled frame time (a device mixer runs on its own clock).
    virtual void advance(double unscaled_dt) = 0;
    virtual int voice_count() const = 0;
};

}  // namespace eng
