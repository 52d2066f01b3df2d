#pragma once
// The mixer of headless runs: no sound, the exact state. Voices advance with unscaled time times
// their pitch (not while paused, alone or globally); a non-looping voice ends after its clip's
// length; with every voice taken a new sound replaces the least important one no more important
// than itself; music ducks under big effects as on a device.
#include <map>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_backend.hpp"
#include "engine/audio/mix_levels.hpp"

namespace eng {

class SilentMixer final : public AudioMixerBackend {
  public:
    explicit SilentMixer(int max_voices = 32) : max_voices_(max_voices > 0 ? max_voices : 1) {}

    VoiceId play(const AudioClipPtr& clip, const VoiceParams& params) override;
    void stop(VoiceId voice) override;
    void set_paused(VoiceId voice, bool paused) override;
    void set_volume(VoiceId voice, float volume) override;
    void set_pitch(VoiceId voice, float pitch) override;
    void set_position(VoiceId voice, const Vector3& position) override;
    bool is_playing(VoiceId voice) const override;
    float voice_time(VoiceId voice) const override;
    void set_global_pause(bool paused) override { global_pause_ = paused; }
    void set_master_volume(float volume) override { levels_.set_master_volume(volume); }
    void set_bus_volume(AudioBus bus, float volume) override {
        levels_.set_bus_volume(bus, volume);
    }
    void set_listener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
    void advance(double unscaled_dt) override;
    int voice_count() const override { return static_cast<int>(voices_.size()); }

    bool global_pause() const { return global_pause_; }
    float master_volume() const { return levels_.master_volume(); }
    const MixLevels& levels() const { return levels_; }
    // The voice's own volume, and what it is heard at after its bus, the master and the duck.
    float voice_volume(VoiceId voice) const;
    float voice_gain(VoiceId voice) const;
    // The voice's settings as it plays (0 voice: null).
    const VoiceParams* voice_params(VoiceId voice) const;
    const Vector3& listener_position() const { return listener_; }
    // The voices playing a clip of this name, oldest first.
    std::vector<VoiceId> voices_of(std::string_view clip_name) const;

  private:
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        bool paused = false;
        double time = 0.0;
    };
    int max_voices_;
    std::map<VoiceId, Voice> voices_;  // ordered by age: ids rise
    VoiceId next_id_ = 1;
    bool global_pause_ = false;
    MixLevels levels_;
    Vector3 listener_{0.0f};
};

}  // namespace eng
