#pragma once
// The mixer of a windowed start: the sound device is opened on a thread of its own, because
// probing the system's sound servers can take a tenth of a second and the first frame should
// not wait for it. Until the device is there the voices play silently (with the silent mixer's
// exact state); once it is, the voices still sounding move onto it (from their start) and keep
// their ids. No device: one warning, and the game goes on silent.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer_backend.hpp"
#include "engine/audio/mix_levels.hpp"

namespace eng {

class PendingDeviceMixer final : public AudioMixerBackend {
  public:
    // Opens the device mixer, or returns null with the reason in `error`. Runs on another
    // thread, so it must not touch the world.
    using Opener = std::function<std::unique_ptr<AudioMixerBackend>(std::string& error)>;

    explicit PendingDeviceMixer(Opener open, int silent_voices = 32);
    // Waits for the opening, so the device is never left half opened.
    ~PendingDeviceMixer() override;
    PendingDeviceMixer(const PendingDeviceMixer&) = delete;
    PendingDeviceMixer& operator=(const PendingDeviceMixer&) = delete;

    VoiceId play(const AudioClipPtr& clip, const VoiceParams& params) override;
    void stop(VoiceId voice) override;
    void set_paused(VoiceId voice, bool paused) override;
    void set_volume(VoiceId voice, float volume) override;
    void set_pitch(VoiceId voice, float pitch) override;
    void set_position(VoiceId voice, const Vector3& position) override;
    bool is_playing(VoiceId voice) const override;
    float voice_time(VoiceId voice) const override;
    void set_global_pause(bool paused) override;
    void set_master_volume(float volume) override;
    void set_bus_volume(AudioBus bus, float volume) override;
    void set_listener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
    // Also takes the device once its opening has finished.
    void advance(double unscaled_dt) override;
    int voice_count() const override;

    // The opening has finished (with a device or without).
    bool settled() const { return !opening_.valid(); }
    bool has_device() const { return device_ != nullptr; }
    // Waits for the opening and takes its result (for a caller that must know at once).
    void wait();

  private:
    struct Voice {
        VoiceId inner = 0;
        AudioClipPtr clip;
        VoiceParams params;
        bool paused = false;
    };
    struct Opened {
        std::unique_ptr<AudioMixerBackend> mixer;
        std::string error;
    };
    AudioMixerBackend& current() const;
    void take_device();
    void forget_ended();

    std::future<Opened> opening_;
    std::unique_ptr<AudioMixerBackend> silent_;
    std::unique_ptr<AudioMixerBackend> device_;
    std::map<VoiceId, Voice> voices_;  // by the ids handed out
    VoiceId next_id_ = 1;
    bool global_pause_ = false;
    MixLevels levels_;
    Vector3 listener_[3] = {Vector3(0.0f), vec_forward, vec_up};  // position, forward, up
};

}  // namespace eng
