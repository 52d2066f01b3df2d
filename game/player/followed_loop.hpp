#pragma once
// A looped cue on a source, held to a quantity of play by the cue's "follow" (sound_bank.hpp):
// it starts when the quantity passes `from`, its pitch and volume move along their ranges with
// it, it fades in and out, and it stops once it has died away.
#include <string_view>

struct SoundCue;

namespace eng {
class AudioSource;
}

class FollowedLoop {
  public:
    // The cue of this name; false, with an error naming `user`, when the bank has none or it
    // does not follow play (the loop then stays silent).
    bool set_cue(std::string_view cue, std::string_view user);
    // `amount` is the quantity now (the cue's units), `dt` the frame's time.
    void update(eng::AudioSource& source, float amount, float dt);
    // How far it has come in, 0 (silent, stopped) .. 1.
    float level() const { return level_; }

  private:
    const SoundCue* cue_ = nullptr;
    float level_ = 0.0f;
    float along_ = 0.0f;  // 0..1 along the ranges, held while it dies away
};
