/*
 * Owns the mixer and keeps its own copy of the pause flag, levels and listener pose beside it.
 * Setters store a value first and then forward it, so a mixer installed later can be given the
 * same state. poll_input() moves the voices on.
 */
#include "engine/audio/audio_system.hpp"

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
    // Ignoring null keeps mixer_ valid for every call that dereferences it unchecked.
    if (!mixer)
        return;
    mixer_ = std::move(mixer);
    // From here on, ids that sources took from the old mixer fail their generation check.
    ++generation_;
    mixer_->set_global_pause(paused_);
    mixer_->set_master_volume(levels_.master_volume());
    for (int bus = 0; bus < audio_bus_count; ++bus)
        mixer_->set_bus_volume(static_cast<AudioBus>(bus),
                               levels_.bus_volume(static_cast<AudioBus>(bus)));
    mixer_->set_listener(listener_[0], listener_[1], listener_[2]);
}

void AudioSystem::set_paused(bool paused) {
    paused_ = paused;
    mixer_->set_global_pause(paused);
}

void AudioSystem::set_volume(float volume) {
    levels_.set_master_volume(volume);
    // Reads the level back so that the mixer gets the clamped value: 1.5 arrives as 1.
    mixer_->set_master_volume(levels_.master_volume());
}

void AudioSystem::set_bus_volume(AudioBus bus, float volume) {
    levels_.set_bus_volume(bus, volume);
    mixer_->set_bus_volume(bus, levels_.bus_volume(bus));
}

void AudioSystem::set_listener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    listener_[0] = position;
    listener_[1] = forward;
    listener_[2] = up;
    mixer_->set_listener(position, forward, up);
}

}  // namespace eng
