#pragma once
// The levels every mixer applies alike: a voice's gain is its own volume times its bus's volume
// times the master, and music also times the duck, which dips while a big effect sounds and comes
// back after it. The duck moves with the frames the mixer advances by, so it is the same in the
// silent mixer of a test and on a device.
#include <array>

#include "engine/audio/audio_mixer_backend.hpp"

namespace eng {

class MixLevels {
  public:
    // Music's level under a big effect (about -7 dB), and how fast it goes there and back.
    static constexpr float duck_depth = 0.45f;
    static constexpr float duck_attack = 0.03f;   // seconds (time constant)
    static constexpr float duck_release = 0.45f;  // seconds (time constant)

    void set_bus_volume(AudioBus bus, float volume);  // clamped to 0..1
    float bus_volume(AudioBus bus) const { return buses_[static_cast<int>(bus)]; }
    void set_master_volume(float volume);  // clamped to 0..1
    float master_volume() const { return master_; }
    float duck() const { return duck_; }

    // Moves the duck towards its goal over `dt` seconds; true when it moved enough to reapply.
    bool advance_duck(double dt, bool big_effect_sounding);
    float gain(const VoiceParams& params) const;

  private:
    std::array<float, audio_bus_count> buses_{1.0f, 1.0f, 1.0f};
    float master_ = 1.0f;
    float duck_ = 1.0f;
};

}  // namespace eng
