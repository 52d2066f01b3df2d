/*
 * Keeps one mixer in place at all times and passes it the frame's time, the global pause and the
 * master volume. The pause and volume are also stored here, so a mixer set later starts in the
 * same state.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/silent_mixer.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace eng {

AudioSystem::AudioSystem() : mixer_(std::make_unique<SilentMixer>()) {}

AudioSystem& AudioSystem::current() {
    return World::current().system<AudioSystem>();
}

AudioSystem* AudioSystem::find() {
    World* w = World::current_or_null();
    return w ? w->find_system<AudioSystem>() : nullptr;
}

void AudioSystem::poll_input() {
    mixer_->advance(Time::unscaled_delta_time());
}

void AudioSystem::set_mixer(std::unique_ptr<AudioMixerBackend> mixer) {
    // A null mixer is refused, so mixer() can dereference the pointer without a check.
    if (!mixer)
        return;
    mixer_ = std::move(mixer);
    ++generation_;
    mixer_->set_global_pause(paused_);
    mixer_->set_master_volume(volume_);
}

void AudioSystem::set_paused(bool paused) {
    paused_ = paused;
    mixer_->set_global_pause(paused);
}

void AudioSystem::set_volume(float volume) {
    // clamp would let NaN through, so NaN becomes silence first.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    mixer_->set_master_volume(volume_);
}

}  // namespace eng
