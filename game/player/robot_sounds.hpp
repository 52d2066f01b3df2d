#pragma once
// The robot's own sounds on its audio source (`myAudio`): footsteps from the "LeftFoot" and
// "RightFoot" events of the walk and run clips, louder the faster it goes; the take-off, read
// from the locomotion animator's "OnGround" and "Jump" parameters so the movement code needs no
// call (the landing is the landing shock's sound, JumpEffect); and any effect of the sound bank by
// name through "PlaySound" (an event argument or a message), which other clips' events and
// components use.
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Animator;
class AudioSource;
}  // namespace eng

class RobotSounds : public eng::Behaviour {
    ENG_COMPONENT(RobotSounds)
    static void describe(eng::ClassDescriber& d);

    eng::AudioClipPtr jumpSound;
    eng::Ref<eng::AudioSource> myAudio;
    eng::Ref<eng::Animator> anime;
    float walkStepVolume = 0.45f;  // at "Forward" 0.5 and below
    float runStepVolume = 1.0f;    // at "Forward" 1
    // Vertical speed at leaving the ground above which it was a jump, not a step off a ledge.
    float takeOffSpeed = 1.0f;

    void awake() override;
    void update() override;

    void LeftFoot();
    void RightFoot();
    void PlaySound(std::string name);

    // Plays `clip` once over whatever the robot's source plays.
    void play(const eng::AudioClipPtr& clip, float volume_scale = 1.0f);

  private:
    float step_volume() const;
    bool grounded_ = true;
};
