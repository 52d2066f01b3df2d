/*
 * Passes the object's position, forward direction and rotated up vector to the current AudioSystem
 * on each late update, while the static calls read and write that system's pause flag and master
 * volume directly.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/transform.hpp"

namespace eng {

void AudioListener::late_update() {
    const Transform& t = transform();
    AudioSystem::current().set_listener(t.position(), t.forward(), t.rotation() * vec_up);
}

bool AudioListener::pause() {
    return AudioSystem::current().paused();
}

void AudioListener::set_pause(bool paused) {
    AudioSystem::current().set_paused(paused);
}

float AudioListener::volume() {
    return AudioSystem::current().volume();
}

void AudioListener::set_volume(float volume) {
    AudioSystem::current().set_volume(volume);
}

}  // namespace eng
