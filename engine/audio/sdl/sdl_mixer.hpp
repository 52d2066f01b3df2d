#pragma once
// The device mixer over SDL2_mixer: one mixer channel per voice. Clips are converted to the
// device's format once and kept while their clip lives. With every channel taken, a new sound
// takes the channel of the least important voice that is no more important than itself
// (priority 0 most important .. 256 least), as the silent mixer does.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_mixer_backend.hpp"
#include "engine/audio/mix_levels.hpp"

struct Mix_Chunk;

namespace eng {

class SdlMixer final : public AudioMixerBackend {
  public:
    // Opens the audio device; null with the reason in `error` when there is none.
    static std::unique_ptr<SdlMixer> open(int channels, std::string& error);
    // open() for a thread of its own (PendingDeviceMixer): SDL's per-thread data of that
    // thread, which SDL did not start, is freed when it is done.
    static std::function<std::unique_ptr<AudioMixerBackend>(std::string& error)> opener(
        int channels);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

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
    void advance(double unscaled_dt) override;
    int voice_count() const override;

    int channels() const { return static_cast<int>(owner_.size()); }
    // The device's mixing volume of a voice's channel, 0..128 (for tests).
    int channel_volume(VoiceId voice) const;
    bool channel_paused(VoiceId voice) const;
    // Clips held converted to the device format (for tests).
    std::size_t converted_clips() const { return chunks_.size(); }

  private:
    struct Voice {
        int channel = -1;
        AudioClipPtr clip;
        VoiceParams params;
        bool paused = false;
        double time = 0.0;
    };
    struct Chunk {
        std::weak_ptr<AudioClip> owner;
        Mix_Chunk* chunk = nullptr;
    };
    explicit SdlMixer(int channels);
    Mix_Chunk* chunk_for(const AudioClipPtr& clip);
    // The voice on a channel still sounding, or null (finished voices are dropped).
    const Voice* live(VoiceId id) const;
    void apply(const Voice& v) const;
    void drop_finished();

    int rate_ = 44100;
    unsigned short format_ = 0;
    int device_channels_ = 2;
    std::vector<VoiceId> owner_;  // per mixer channel, 0 when free
    std::map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    VoiceId next_id_ = 1;
    bool global_pause_ = false;
    MixLevels levels_;
};

}  // namespace eng
