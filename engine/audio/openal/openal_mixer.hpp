#pragma once
// The device mixer over OpenAL Soft (the browser build's OpenAL and Android's take the same
// calls): one OpenAL source per voice, made once, so playing a sound allocates nothing. Positional
// voices fall off with distance from the listener (inverse distance, clamped) and are panned by
// where they are from it; flat ones sit in the middle. The library's output limiter keeps the
// master within full scale however many loud voices sound. With every voice taken, a new sound
// takes the voice of the least important one that is no more important than itself (priority 0
// most important .. 256 least), as the silent mixer does. Clips are uploaded once and kept while
// their clip lives.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_mixer_backend.hpp"
#include "engine/audio/mix_levels.hpp"

// As the library's header declares them.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace eng {

class OpenAlMixer final : public AudioMixerBackend {
  public:
    // Distances in metres: full level within `reference`, half at twice that, no quieter past
    // `farthest`.
    static constexpr float reference_distance = 4.0f;
    static constexpr float farthest_distance = 80.0f;

    // Opens the sound device; null with the reason in `error` when there is none.
    static std::unique_ptr<OpenAlMixer> open(int voices, std::string& error);
    // A device that mixes into memory, read with render(): the mix exactly as a player would
    // hear it, at the pace of the caller (tests, the sound tool, benchmarks).
    static std::unique_ptr<OpenAlMixer> open_loopback(int voices, int sample_rate,
                                                      std::string& error);
    // open() for a thread of its own (PendingDeviceMixer).
    static std::function<std::unique_ptr<AudioMixerBackend>(std::string& error)> opener(int voices);
    ~OpenAlMixer() override;
    OpenAlMixer(const OpenAlMixer&) = delete;
    OpenAlMixer& operator=(const OpenAlMixer&) = delete;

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
    // Also moves the music's duck; the voices themselves play on the device's clock.
    void advance(double unscaled_dt) override;
    int voice_count() const override;

    // A loopback device's next `frames` frames of stereo, interleaved left, right, into `out`;
    // nothing on a real device.
    void render(float* out, int frames);
    int sample_rate() const { return rate_; }
    int voices() const { return static_cast<int>(slots_.size()); }
    // Clips held uploaded (for tests).
    std::size_t uploaded_clips() const { return buffers_.size(); }
    // The voice's own volume as the device plays it, after bus, master and duck (for tests).
    float voice_gain(VoiceId voice) const;
    bool voice_paused(VoiceId voice) const;

  private:
    struct Slot {
        unsigned source = 0;
        VoiceId id = 0;  // 0: free
        AudioClipPtr clip;
        VoiceParams params;
        bool paused = false;
    };
    struct Buffer {
        std::weak_ptr<AudioClip> owner;
        unsigned buffer = 0;
    };
    using Device = ALCdevice_struct;
    using Context = ALCcontext_struct;
    using RenderFn = void (*)(Device*, void*, int);

    OpenAlMixer(Device* device, Context* context, int voices, RenderFn render);
    static std::unique_ptr<OpenAlMixer> finish_open(Device* device, const int* attributes,
                                                    int voices, RenderFn render,
                                                    std::string& error);
    unsigned buffer_for(const AudioClipPtr& clip);
    Slot* slot_of(VoiceId id);
    const Slot* slot_of(VoiceId id) const;
    // The slot still sounding (also while paused), or null.
    const Slot* live(VoiceId id) const;
    bool sounding(const Slot& s) const;
    void free_slot(Slot& s);
    void free_finished();
    // A float of a live voice's source (AL_GAIN, AL_SEC_OFFSET); 0 for none.
    float source_value(VoiceId voice, int what) const;
    void apply_gain(const Slot& s) const;
    void apply_place(const Slot& s) const;
    void apply_pause(const Slot& s) const;

    Device* device_ = nullptr;
    Context* context_ = nullptr;
    RenderFn render_ = nullptr;
    int rate_ = 44100;
    bool float_buffers_ = false;
    std::vector<Slot> slots_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    VoiceId next_id_ = 1;
    bool global_pause_ = false;
    MixLevels levels_;
};

}  // namespace eng
