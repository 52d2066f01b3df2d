/*
 * Plays named sound cues with small random variations. Each call looks its cue up in the bank and
 * does nothing if there is none; otherwise a variant, pitch and volume are drawn and handed either
 * to the caller's audio source or straight to the mixer. All draws come from one shared random
 * sequence.
 */
#include "game/content/game_sounds.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/math/random.hpp"
#include "game/content/sound_bank.hpp"
#include "game/core/game_manager.hpp"

namespace {

struct Draw {
    eng::AudioClipPtr clip;
    float pitch = 1.0f;
    float volume = 1.0f;
};

// The seed is fixed, so the same series of plays draws the same variations in every run, and one
// extra play shifts all later ones.
eng::Random& sound_random() {
    static eng::Random random(0x50d5);
    return random;
}

Draw draw(const SoundCue& cue, float volume) {
    eng::Random& r = sound_random();
    Draw d;
    d.clip =
        cue.variants[static_cast<std::size_t>(r.range(0, static_cast<int>(cue.variants.size())))];
    d.pitch = std::exp2(r.range(-cue.pitch_spread, cue.pitch_spread) / 12.0f);
    d.volume = volume * (1.0f + r.range(-cue.volume_spread, cue.volume_spread));
    return d;
}

// A null `at` means flat sound. Without an audio system it returns before drawing, so the random
// sequence does not advance.
void play_flat_or_at(const SoundCue& cue, eng::AudioBus bus, const eng::Vector3* at, float volume) {
    eng::AudioSystem* audio = eng::AudioSystem::find();
    if (!audio)
        return;
    const Draw d = draw(cue, volume);
    eng::VoiceParams p;
    p.volume = d.volume;
    p.pitch = d.pitch;
    p.priority = cue.priority;
    p.ducks_music = cue.ducks_music;
    p.bus = bus;
    p.positional = at != nullptr;
    if (at)
        p.position = *at;
    audio->mixer().play(d.clip, p);
}

}  // namespace

void play_effect(eng::AudioSource& source, std::string_view name, float volume) {
    if (const SoundCue* cue = game_cue(name)) {
        const Draw d = draw(*cue, volume);
        // Only clip, volume and pitch are passed on; the cue's own priority and music ducking are
        // not used on this path.
        source.play_one_shot(d.clip, d.volume, d.pitch);
    }
}

void play_effect_at(std::string_view name, const eng::Vector3& at, float volume) {
    if (const SoundCue* cue = game_cue(name))
        play_flat_or_at(*cue, eng::AudioBus::effects, &at, volume);
}

void play_effect_flat(std::string_view name) {
    if (const SoundCue* cue = game_cue(name))
        play_flat_or_at(*cue, eng::AudioBus::effects, nullptr, 1.0f);
}

void play_interface_sound(std::string_view name) {
    if (const SoundCue* cue = game_cue(name))
        play_flat_or_at(*cue, eng::AudioBus::interface, nullptr,
                        GameManager::Instance().SFX_buttonVolume);
}
