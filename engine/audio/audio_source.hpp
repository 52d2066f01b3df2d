#pragma once
// Plays clips on its object: the main clip (play, stop, pause, loop) and any number of
// overlapping one-shots. Volume is clamped to 0..1, priority to 0 (most important)..256, pitch
// to 0.25..4. Its sounds go to its bus; a spatial source is heard from the listener where its
// object is (and follows it), a flat one the same everywhere. Disabling the source stops its
// sounds; with play_on_awake the clip starts when it is enabled.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer_backend.hpp"
#include "engine/core/behaviour.hpp"

namespace eng {

class AudioSource final : public Behaviour {
    ENG_COMPONENT(AudioSource)
    static void describe(ClassDescriber& d);

    void on_enable() override;
    void on_disable() override;
    void late_update() override;

    AudioClipPtr clip;
    bool play_on_awake = true;
    // Keeps playing through the global pause (interface sounds).
    bool ignore_listener_pause = false;
    AudioBus bus = AudioBus::effects;
    bool spatial = false;
    // Its sounds are big ones: the music dips under them.
    bool ducks_music = false;

    float volume() const { return volume_; }
    void set_volume(float v);
    // A second gain over the volume (0..1, clamped) for fades and crossfades, so the volume
    // stays what the player's slider set while one track gives way to another.
    float fade() const { return fade_; }
    void set_fade(float f);
    int priority() const { return priority_; }
    void set_priority(int p);
    bool loop() const { return loop_; }
    void set_loop(bool on);
    bool mute() const { return mute_; }
    void set_mute(bool on);
    // Of the main clip, also while it plays (an engine's revs).
    float pitch() const { return pitch_; }
    void set_pitch(float p);

    // Starts the clip from the beginning (restarting it if it plays).
    void play();
    // Ends the clip and every one-shot.
    void stop();
    void pause();
    void unpause();
    // Plays `clip` once over whatever already plays, at volume() x volume_scale and at `pitch`.
    void play_one_shot(const AudioClipPtr& one_shot, float volume_scale = 1.0f, float pitch = 1.0f);

    // The main clip is playing (also while paused by the global pause).
    bool is_playing() const;
    // One-shots still sounding.
    int one_shot_count() const;
    // Seconds into the main clip.
    float time() const;
    std::string clip_name() const { return clip ? clip->name() : std::string(); }

  private:
    struct Voice {
        VoiceId id = 0;
        std::uint32_t generation = 0;
        float scale = 1.0f;
    };
    bool live(const Voice& v) const;
    VoiceId start_voice(const AudioClipPtr& c, bool looping, float scale, float pitch);
    void apply_volume();
    void forget_ended() const;

    float volume_ = 1.0f;
    float fade_ = 1.0f;
    int priority_ = 128;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    Voice main_;
    mutable std::vector<Voice> one_shots_;  // reserved once: playing allocates nothing
};

}  // namespace eng
