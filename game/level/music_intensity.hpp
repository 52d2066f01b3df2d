#pragma once
// The level's music rising with the fight: a second loop of the mode's track, the same length and
// started with it, whose volume follows the intensity: full with an enemy within `near_distance`
// of the player (none past `far_distance`), or with `short_time` seconds or fewer left on a
// timed level. It rises in about `rise` seconds and settles in about `fall`, and it is never
// louder than the track itself, so the music slider reaches it through the track's own volume.
// When time is short the level's timer switches the countdown object on: its low-time variant of
// the track (`low_time`, on that object) takes over in `takeover` seconds, the track and its
// layer fading out under it, and gives the music back if the countdown is switched off before
// the level ends.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class AudioSource;
}
class Transformation_Handler;
class Zorva_GameController;

class MusicIntensity : public eng::Behaviour {
    ENG_COMPONENT(MusicIntensity)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::AudioSource> base;
    eng::Ref<eng::AudioSource> layer;
    eng::Ref<eng::AudioSource> low_time;
    eng::Ref<Zorva_GameController> level;
    float near_distance = 8.0f;
    float far_distance = 30.0f;
    float short_time = 30.0f;
    float rise = 1.5f;
    float fall = 4.0f;
    float takeover = 0.75f;

    void update() override;
    float intensity() const { return intensity_; }
    // How far the low-time variant has taken over, 0..1.
    float low_time_share() const { return low_time_share_; }

  private:
    // What the play asks for now, 0..1 (enemies are looked for a few times a second).
    float goal();
    // The forms the enemies' distance is measured from: the current one, where there is a form
    // switcher.
    std::vector<const eng::GameObject*> players();

    float intensity_ = 0.0f;
    float low_time_share_ = 0.0f;
    float goal_ = 0.0f;
    float since_search_ = 1.0f;
    eng::Ref<Transformation_Handler> forms_;
};
