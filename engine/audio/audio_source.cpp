/*
 * Turns the source's settings into voices on the current mixer and remembers them as ids stamped
 * with the mixer's generation. play() and play_one_shot() both go through start_voice(), which
 * takes the settings as they are at that moment. Later changes of volume, fade, mute and position
 * are pushed to live voices, pitch to the main one alone, while loop, priority and bus wait for
 * the next start. A voice can end in the mixer without notice, so a stored id passes live() before
 * it is used.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"

namespace eng {

void AudioSource::describe(ClassDescriber& d) {
    d.op("Play", &AudioSource::play);
    d.op("Stop", &AudioSource::stop);
    d.op("Pause", &AudioSource::pause);
    d.op("UnPause", &AudioSource::unpause);
    d.property("volume", &AudioSource::volume, &AudioSource::set_volume);
    d.property("fade", &AudioSource::fade, &AudioSource::set_fade);
    d.property("priority", &AudioSource::priority, &AudioSource::set_priority);
    d.property("loop", &AudioSource::loop, &AudioSource::set_loop);
    d.property("mute", &AudioSource::mute, &AudioSource::set_mute);
    d.property("pitch", &AudioSource::pitch, &AudioSource::set_pitch);
    d.field("spatial", &AudioSource::spatial);
    d.field("playOnAwake", &AudioSource::play_on_awake);
    d.readonly("isPlaying", &AudioSource::is_playing);
    d.readonly("time", &AudioSource::time);
    d.readonly("clip", &AudioSource::clip_name);
    d.readonly("oneShots", &AudioSource::one_shot_count);
}

void AudioSource::on_enable() {
    if (play_on_awake && clip)
        play();
}

void AudioSource::on_disable() {
    stop();
}

// The generation is compared before the mixer is asked, because a replacement mixer may give out
// the same number again: id 5 of generation 1 must not steer voice 5 of generation 2. Without an
// audio system nothing is live.
bool AudioSource::live(const Voice& v) const {
    if (v.id == 0)
        return false;
    AudioSystem* sys = AudioSystem::find();
    return sys && sys->mixer_generation() == v.generation && sys->mixer().is_playing(v.id);
}

VoiceId AudioSource::start_voice(const AudioClipPtr& c, bool looping, float scale, float pitch) {
    AudioSystem& sys = AudioSystem::current();
    VoiceParams p;
    // Volume 0.8, fade 0.5 and scale 0.5 start at 0.2. A muted source still gets a voice, at level
    // 0, so unmuting can bring the sound up partway through.
    p.volume = mute_ ? 0.0f : volume_ * fade_ * scale;
    p.loop = looping;
    p.priority = priority_;
    p.ignore_listener_pause = ignore_listener_pause;
    p.bus = bus;
    p.pitch = pitch;
    p.ducks_music = ducks_music;
    p.positional = spatial;
    p.position = transform().position();
    return sys.mixer().play(c, p);
}

void AudioSource::late_update() {
    if (!spatial)
        return;
    AudioSystem* sys = AudioSystem::find();
    if (!sys)
        return;
    // The start position was only a snapshot, so the main voice and the one-shots are all moved
    // along with the object.
    const Vector3 at = transform().position();
    if (live(main_))
        sys->mixer().set_position(main_.id, at);
    for (const Voice& v : one_shots_)
        if (live(v))
            sys->mixer().set_position(v.id, at);
}

void AudioSource::set_pitch(float p) {
    // NaN is tested first because std::clamp would hand it back unchanged. One-shots keep the rate
    // they were started with.
    pitch_ = std::isnan(p) ? 1.0f : std::clamp(p, 0.25f, 4.0f);
    if (live(main_))
        AudioSystem::current().mixer().set_pitch(main_.id, pitch_);
}

void AudioSource::set_volume(float v) {
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    apply_volume();
}

void AudioSource::set_fade(float f) {
    fade_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    apply_volume();
}

void AudioSource::set_priority(int p) {
    priority_ = std::clamp(p, 0, 256);
}

void AudioSource::set_loop(bool on) {
    loop_ = on;
    // A playing clip keeps its voice; the new setting takes effect on the next play().
}

void AudioSource::set_mute(bool on) {
    mute_ = on;
    apply_volume();
}

void AudioSource::apply_volume() {
    AudioSystem* sys = AudioSystem::find();
    if (!sys)
        return;
    // Each one-shot kept its own scale, so its balance survives a change: a base of 0.4 gives 0.2
    // to a one-shot scaled by 0.5.
    const float base = mute_ ? 0.0f : volume_ * fade_;
    if (live(main_))
        sys->mixer().set_volume(main_.id, base);
    for (const Voice& v : one_shots_)
        if (live(v))
            sys->mixer().set_volume(v.id, base * v.scale);
}

void AudioSource::play() {
    if (!clip) {
        log::errorf("AudioSource on {}: no clip to play", game_object().path());
        return;
    }
    // The old voice has to end before main_ is overwritten; once its id is lost, nothing here
    // could stop it.
    if (live(main_))
        AudioSystem::current().mixer().stop(main_.id);
    paused_ = false;
    // When the mixer has no voice to give, the id is 0 and the source simply counts as not
    // playing.
    main_ = Voice{start_voice(clip, loop_, 1.0f, pitch_), AudioSystem::current().mixer_generation(),
                  1.0f};
}

void AudioSource::stop() {
    AudioSystem* sys = AudioSystem::find();
    if (sys) {
        if (live(main_))
            sys->mixer().stop(main_.id);
        for (const Voice& v : one_shots_)
            if (live(v))
                sys->mixer().stop(v.id);
    }
    // The handles are dropped even when no audio system is left to stop them in.
    main_ = Voice{};
    one_shots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    // The flag is set only with a live voice to hold, so pausing an idle source changes nothing.
    if (live(main_)) {
        AudioSystem::current().mixer().set_paused(main_.id, true);
        paused_ = true;
    }
}

void AudioSource::unpause() {
    if (live(main_))
        AudioSystem::current().mixer().set_paused(main_.id, false);
    paused_ = false;
}

void AudioSource::play_one_shot(const AudioClipPtr& one_shot, float volume_scale, float pitch) {
    if (!one_shot) {
        log::errorf("AudioSource on {}: play_one_shot without a clip", game_object().path());
        return;
    }
    if (!is_active_and_enabled())
        return;  // as a disabled source, it stays silent
    // Dropping ended voices before adding one keeps the list from growing with every sound ever
    // played.
    forget_ended();
    // The scale has no upper limit here, only a floor of 0, and NaN becomes silence.
    const float scale = std::isnan(volume_scale) ? 0.0f : std::max(volume_scale, 0.0f);
    const float rate = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.25f, 4.0f);
    const VoiceId id = start_voice(one_shot, false, scale, rate);
    // Clearing and erasing keep a vector's capacity, so this runs for the first one-shot only.
    if (one_shots_.capacity() == 0)
        one_shots_.reserve(8);
    if (id != 0)
        one_shots_.push_back({id, AudioSystem::current().mixer_generation(), scale});
}

bool AudioSource::is_playing() const {
    // A paused voice has not ended and is still live, hence the separate flag.
    return live(main_) && !paused_;
}

void AudioSource::forget_ended() const {
    std::erase_if(one_shots_, [this](const Voice& v) { return !live(v); });
}

int AudioSource::one_shot_count() const {
    forget_ended();
    return static_cast<int>(one_shots_.size());
}

float AudioSource::time() const {
    if (!live(main_))
        return 0.0f;
    // live() has just found the system, so the pointer is not null here.
    return AudioSystem::find()->mixer().voice_time(main_.id);
}

}  // namespace eng
