/*
 * Stands in front of two mixers: a silent one used from the start, and a device mixer opened on
 * another thread. Callers get ids of this class, and `voices_` maps each to the id inside the
 * mixer in use together with the settings needed to start the voice again. Calls go to current();
 * advance() or wait() collects the opened device, replays the stored state onto it and drops the
 * silent mixer.
 */
#include "engine/audio/pending_device_mixer.hpp"

#include <chrono>
#include <exception>

#include "engine/audio/silent_mixer.hpp"
#include "engine/platform/log.hpp"

namespace eng {

PendingDeviceMixer::PendingDeviceMixer(Opener open, int silent_voices)
    : silent_(std::make_unique<SilentMixer>(silent_voices)) {
    // The thread works on its own copy of the opener and returns mixer and reason through the
    // future, so it shares no member with the game thread.
    opening_ = std::async(std::launch::async, [open = std::move(open)] {
        Opened o;
        try {
            o.mixer = open(o.error);
        } catch (const std::exception& ex) {
            // Turned into a reason here, as the future would otherwise throw it again from
            // take_device().
            o.error = ex.what();
        }
        return o;
    });
}

PendingDeviceMixer::~PendingDeviceMixer() {
    if (opening_.valid())
        opening_.wait();
}

// One of the two exists at any time: the silent mixer is released only after the device has been
// set.
AudioMixerBackend& PendingDeviceMixer::current() const {
    return device_ ? *device_ : *silent_;
}

void PendingDeviceMixer::wait() {
    if (opening_.valid())
        take_device();
}

// get() may be called once and leaves the future invalid, which is what settled() and the valid()
// checks rely on.
void PendingDeviceMixer::take_device() {
    Opened o = opening_.get();
    if (!o.mixer) {
        log::warning("Audio: " + (o.error.empty() ? std::string("no audio device") : o.error) +
                     "; the game stays silent");
        return;
    }
    device_ = std::move(o.mixer);
    // Pause, volumes and listener go first, so that the voices started below begin with the right
    // level and place.
    device_->set_global_pause(global_pause_);
    device_->set_master_volume(levels_.master_volume());
    for (int bus = 0; bus < audio_bus_count; ++bus)
        device_->set_bus_volume(static_cast<AudioBus>(bus),
                                levels_.bus_volume(static_cast<AudioBus>(bus)));
    device_->set_listener(listener_[0], listener_[1], listener_[2]);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A voice that ended while silent is forgotten and not played late; so is one the device
        // mixer turns down.
        const VoiceId moved = silent_->is_playing(v.inner) ? device_->play(v.clip, v.params) : 0;
        if (moved == 0) {
            it = voices_.erase(it);
            continue;
        }
        // Only the inner id changes. If voices 1 and 2 have ended, voice 3 becomes inner voice 1
        // on a fresh OpenAlMixer, and the caller still uses 3.
        v.inner = moved;
        // play() starts a voice unpaused, so its own pause has to be repeated.
        if (v.paused)
            device_->set_paused(moved, true);
        ++it;
    }
    silent_.reset();
}

void PendingDeviceMixer::forget_ended() {
    const AudioMixerBackend& mixer = current();
    std::erase_if(voices_, [&](const auto& kv) { return !mixer.is_playing(kv.second.inner); });
}

VoiceId PendingDeviceMixer::play(const AudioClipPtr& clip, const VoiceParams& params) {
    const VoiceId inner = current().play(clip, params);
    if (inner == 0)
        return 0;
    const VoiceId id = next_id_++;
    voices_[id] = Voice{inner, clip, params, false};
    return id;
}

void PendingDeviceMixer::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    current().stop(it->second.inner);
    voices_.erase(it);
}

// Like the setters below, it records the value as well as passing it on; without the record the
// change would be lost in the move to the device.
void PendingDeviceMixer::set_paused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
        current().set_paused(it->second.inner, paused);
    }
}

void PendingDeviceMixer::set_volume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.params.volume = volume;
        current().set_volume(it->second.inner, volume);
    }
}

void PendingDeviceMixer::set_pitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.params.pitch = pitch;
        current().set_pitch(it->second.inner, pitch);
    }
}

void PendingDeviceMixer::set_position(VoiceId voice, const Vector3& position) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.params.position = position;
        current().set_position(it->second.inner, position);
    }
}

bool PendingDeviceMixer::is_playing(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && current().is_playing(it->second.inner);
}

float PendingDeviceMixer::voice_time(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : current().voice_time(it->second.inner);
}

void PendingDeviceMixer::set_global_pause(bool paused) {
    global_pause_ = paused;
    current().set_global_pause(paused);
}

void PendingDeviceMixer::set_master_volume(float volume) {
    levels_.set_master_volume(volume);
    current().set_master_volume(volume);
}

void PendingDeviceMixer::set_bus_volume(AudioBus bus, float volume) {
    levels_.set_bus_volume(bus, volume);
    current().set_bus_volume(bus, volume);
}

void PendingDeviceMixer::set_listener(const Vector3& position, const Vector3& forward,
                                      const Vector3& up) {
    listener_[0] = position;
    listener_[1] = forward;
    listener_[2] = up;
    current().set_listener(position, forward, up);
}

// The silent mixer advances first, so a voice ending in this step is not moved. The zero wait only
// polls and does not hold up the frame.
void PendingDeviceMixer::advance(double unscaled_dt) {
    current().advance(unscaled_dt);
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        take_device();
    forget_ended();
}

int PendingDeviceMixer::voice_count() const {
    return current().voice_count();
}

}  // namespace eng
