#pragma once
// The mixer of headless runs: no sound, the exact state. Voices advance with unscaled time (not
// while paused, alone or globally); a non-looping voice ends after its clip's length; with every
// voice taken a new sound replaces the least important one no more important than itself.
#include <map>

#include "engine/audio/audio_mixer_backend.hpp"

namespace eng {

class SilentMixer final : public AudioMixerBackend {
  public:
    explicit SilentMixer(int max_voices = 32) : max_voices_(max_voices > 0 ? max_voices : 1) {}

    VoiceId play(const AudioClipPtr& clip, const VoiceParams& params) override;
    void stop(VoiceId voice) override;
    void set_paused(VoiceId voice, bool paused) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override;
    float voice_time(VoiceId voice) const override;
    void set_global_pause(bool paused) override { global_pause_ = paused; }
    void set_master_volume(float volume) override { master_volume_ = volume; }
    void advance(double unscaled_dt) override;
    int voice_count() const override { return static_cast<int>(voices_.size()); }

    bool global_pause() const { return global_pause_; }
    float master_volume() const { return master_volume_; }
    float voice_volume(VoiceId voice) const;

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
    float master_volume_ = 1.0f;
};

}  // namespace eng
