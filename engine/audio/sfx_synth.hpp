#pragma once
// The effect generator: a short sound from a handful of numbers, in the manner of the classic
// retro effect makers (one oscillator with pitch slide, vibrato, an arpeggio jump, retrigger, an
// attack / sustain / punch / decay envelope, a resonant low-pass, a high-pass and a phaser).
// Physical units throughout, so a description reads as what it sounds like. The output depends
// on the parameters alone: the same description always gives the same samples.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace eng {

enum class SynthWave { square, sawtooth, sine, triangle, noise };

struct SfxParams {
    SynthWave wave = SynthWave::square;
    float frequency = 440.0f;    // Hz at the start
    float frequency_min = 0.0f;  // Hz; a slide falling below it ends the sound
    float slide = 0.0f;          // octaves per second
    float slide_change = 0.0f;   // octaves per second, per second
    float vibrato_depth = 0.0f;  // semitones
    float vibrato_rate = 0.0f;   // Hz
    float arpeggio = 0.0f;       // semitones, jumped once after arpeggio_time
    float arpeggio_time = 0.0f;  // seconds; 0: no jump
    float duty = 0.5f;           // the square wave's high share of a cycle
    float duty_sweep = 0.0f;     // per second
    float repeat = 0.0f;         // seconds after which pitch, slide and arpeggio start over
    float attack = 0.0f;         // seconds
    float sustain = 0.1f;        // seconds
    float punch = 0.0f;          // extra loudness at the start of the sustain, 0..1
    float decay = 0.1f;          // seconds
    float lowpass = 0.0f;        // cutoff in Hz; 0: open
    float lowpass_sweep = 0.0f;  // octaves per second
    float resonance = 0.0f;      // 0..1
    float highpass = 0.0f;       // cutoff in Hz; 0: none
    float phaser_delay = 0.0f;   // seconds; 0: no phaser
    float phaser_sweep = 0.0f;   // seconds per second
    float volume = 0.5f;         // peak, 0..1
    std::uint64_t seed = 1;      // of the noise
};

inline constexpr int sfx_sample_rate = 44100;

// The effect as a mono clip of attack + sustain + decay seconds (shorter when a falling slide
// passes frequency_min).
AudioClipPtr synthesize_sfx(std::string name, const SfxParams& params,
                            int sample_rate = sfx_sample_rate);

}  // namespace eng
