/*
 * Plays one-shot effects through a single audio source and stays silent when there is none. Clip
 * events call the footstep methods, which scale their volume by the animator's forward value. The
 * take-off is instead polled in update(), by comparing the ground flag with that of the previous
 * frame.
 */
#include "game/player/robot_sounds.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/math_util.hpp"
#include "game/content/game_sounds.hpp"
#include "game/content/sound_bank.hpp"
#include "game/core/animator_parameters.hpp"

void RobotSounds::describe(eng::ClassDescriber& d) {
    d.op("LeftFoot", &RobotSounds::LeftFoot);
    d.op("RightFoot", &RobotSounds::RightFoot);
    d.op("PlaySound", &RobotSounds::PlaySound);
    d.field("myAudio", &RobotSounds::myAudio);
    d.field("anime", &RobotSounds::anime);
    d.field("walkStepVolume", &RobotSounds::walkStepVolume);
    d.field("runStepVolume", &RobotSounds::runStepVolume);
    d.field("takeOffSpeed", &RobotSounds::takeOffSpeed);
}

void RobotSounds::awake() {
    // A source or animator that is already assigned is kept; the robot's own object is searched
    // only for an empty field.
    if (!myAudio)
        myAudio = game_object().get_component<eng::AudioSource>();
    if (!anime)
        anime = game_object().get_component<eng::Animator>();
}

void RobotSounds::play(const eng::AudioClipPtr& clip, float volume_scale) {
    if (eng::AudioSource* source = myAudio.get(); source && clip)
        source->play_one_shot(clip, volume_scale);
}

float RobotSounds::step_volume() const {
    const eng::Animator* a = anime.get();
    // Without an animator the step counts as a full run.
    const float forward = a ? a->get_float(robot_parameters::Forward) : 1.0f;
    // Maps forward 0.5 to 1 onto the two volumes: 0.75 gives 0.5, halfway from 0.45 to 1, so
    // 0.725.
    return eng::lerp(walkStepVolume, runStepVolume, (forward - 0.5f) / 0.5f);
}

void RobotSounds::LeftFoot() {
    if (eng::AudioSource* source = myAudio.get())
        play_effect(*source, "FootstepLeft", step_volume());
}

void RobotSounds::RightFoot() {
    if (eng::AudioSource* source = myAudio.get())
        play_effect(*source, "FootstepRight", step_volume());
}

void RobotSounds::PlaySound(std::string name) {
    if (eng::AudioSource* source = myAudio.get())
        play_effect(*source, name);
}

void RobotSounds::update() {
    const eng::Animator* a = anime.get();
    if (a == nullptr)
        return;
    const bool on_ground = a->get_bool(robot_parameters::OnGround);
    if (grounded_ && !on_ground && a->get_float(robot_parameters::Jump) > takeOffSpeed)
        play(jumpSound);
    // Stored after the test, so one take-off sounds once, on the frame the ground flag drops.
    grounded_ = on_ground;
}
