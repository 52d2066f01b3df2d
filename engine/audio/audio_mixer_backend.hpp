#pragma once
// What the audio sources need from a mixer: voices that play a clip at a volume and pitch, on a
// bus, in the world or flat, loop or end after the clip's length, pause alone or all together.
// The device mixer and the silent mixer of headless runs implement it; the silent one keeps
// exactly the same state.
#include <cstdint>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/vector.hpp"

namespace eng {

using VoiceId = std::uint64_t;  // 0 is no voice

// The groups the mix is balanced by: each has a volume of its own, and music dips under big
// effects.
enum class AudioBus : std::uint8_t { music, effects, interface };
inline constexpr int audio_bus_count = 3;

struct VoiceParams {
    float volume = 1.0f;  // 0..1, after mute and the source's scale
    bool loop = false;
    int priority = 128;  // 0 most important .. 256 least
    bool ignore_listener_pause = false;
    AudioBus bus = AudioBus::effects;
    float pitch = 1.0f;  // playback rate: 2 is an octave up and half as long
    // A big effect (a blast, a landing): the music ducks while it sounds.
    bool ducks_music = false;
    // Heard from the listener (falling off with distance, panned) at `position`; otherwise flat
    // and centred, as music and the interface are.
    bool positional = false;
    Vector3 position{0.0f};
};

// The voice a new sound of `priority` may take when every voice is in use: the least important
// one (largest priority number), the oldest (smallest id) of equals, if it is no more important
// than the new sound; end() otherwise. `params_of` and `id_of` read an element of `voices`.
template <class Voices, class ParamsOf, class IdOf>
auto replaceable_voice(Voices& voices, int priority, ParamsOf params_of, IdOf id_of) {
    auto victim = voices.end();
    for (auto it = voices.begin(); it != voices.end(); ++it) {
        if (victim == voices.end()) {
            victim = it;
            continue;
        }
        const int p = params_of(*it).priority;
        const int worst = params_of(*victim).priority;
        if (p > worst || (p == worst && id_of(*it) < id_of(*victim)))
            victim = it;
    }
    if (victim != voices.end() && params_of(*victim).priority < priority)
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
    virtual void set_pitch(VoiceId voice, float pitch) = 0;
    // Moves a positional voice (a flat one stays flat).
    virtual void set_position(VoiceId voice, const Vector3& position) = 0;
    // False once a voice ended (stopped, finished, or taken for a more important sound).
    virtual bool is_playing(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual float voice_time(VoiceId voice) const = 0;
    virtual void set_global_pause(bool paused) = 0;
    virtual void set_master_volume(float volume) = 0;
    virtual void set_bus_volume(AudioBus bus, float volume) = 0;
    // The ears: world position and the directions ahead and up (the camera's).
    virtual void set_listener(const Vector3& position, const Vector3& forward,
                              const Vector3& up) = 0;
    // Advances the voices by unscaled frame time (a device mixer runs on its own clock).
    virtual void advance(double unscaled_dt) = 0;
    virtual int voice_count() const = 0;
};

}  // namespace eng
