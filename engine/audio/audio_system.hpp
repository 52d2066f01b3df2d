#pragma once
// Sound of the current world: the mixer (silent until the window's device mixer is set), the
// global pause, the master volume and each bus's volume. Voices advance once a frame, at the start,
// by the frame's unscaled time, so a time scale of 0 (a pause screen) does not stop music.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_mixer_backend.hpp"
#include "engine/audio/mix_levels.hpp"
#include "engine/core/system.hpp"

namespace eng {

class AudioSystem final : public System {
  public:
    AudioSystem();
    static AudioSystem& current();
    static AudioSystem* find();

    void poll_input() override;

    AudioMixerBackend& mixer() { return *mixer_; }
    // Replaces the mixer; sounds of the old one end.
    void set_mixer(std::unique_ptr<AudioMixerBackend> mixer);
    // Rises with every replacement, so voices of an old mixer are known to be gone.
    std::uint32_t mixer_generation() const { return generation_; }

    bool paused() const { return paused_; }
    void set_paused(bool paused);
    float volume() const { return levels_.master_volume(); }
    void set_volume(float volume);  // clamped to 0..1
    float bus_volume(AudioBus bus) const { return levels_.bus_volume(bus); }
    void set_bus_volume(AudioBus bus, float volume);  // clamped to 0..1
    // Where the sounds of the world are heard from (the listener on the camera sets it).
    void set_listener(const Vector3& position, const Vector3& forward, const Vector3& up);

  private:
    std::unique_ptr<AudioMixerBackend> mixer_;
    std::uint32_t generation_ = 1;
    bool paused_ = false;
    MixLevels levels_;
    Vector3 listener_[3] = {Vector3(0.0f), vec_forward, vec_up};  // position, forward, up
};

}  // namespace eng
