#pragma once
// Building blocks shared by the effect generator and the music sequencer: a band-limited
// oscillator, a seeded noise source, a resonant state-variable low-pass and a one-pole high-pass
// (also the DC blocker).
#include <cstdint>
#include <vector>

#include "engine/audio/sfx_synth.hpp"

namespace eng::dsp {

// Deterministic white noise in -1..1 (a 64-bit xorshift; never the global random source).
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}
    float next();

  private:
    std::uint64_t state_;
};

// One oscillator. Square and sawtooth are band-limited (polynomial steps at their edges), so high
// notes do not alias; noise holds a new value sixteen times a cycle, so its pitch colours it.
class Oscillator {
  public:
    Oscillator(SynthWave wave, std::uint64_t seed) : wave_(wave), noise_(seed) {}
    // The next sample at `frequency` Hz; `duty` is the square's high share.
    float next(float frequency, float sample_rate, float duty = 0.5f);
    void reset_phase() { phase_ = 0.0f; }

  private:
    SynthWave wave_;
    Noise noise_;
    float phase_ = 0.0f;
    float held_ = 0.0f;
    int slot_ = -1;
};

// A resonant low-pass that stays stable at any cutoff (trapezoidal state-variable form).
class LowPass {
  public:
    // cutoff in Hz (clamped below half the rate), resonance 0..1.
    void set(float cutoff, float resonance, float sample_rate);
    float process(float x);

  private:
    float a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

class HighPass {
  public:
    void set(float cutoff, float sample_rate);
    float process(float x);

  private:
    float a_ = 1.0f;
    float last_in_ = 0.0f, last_out_ = 0.0f;
};

// The DC blocker's cutoff: below anything a speaker plays, above the drift a lopsided wave (a
// narrow square, a dropping kick) leaves.
inline constexpr float dc_block_hz = 20.0f;

// Takes the DC offset out of a loop without a seam: the blocker runs round the loop once to
// settle, then again for the output, so its state at the end is its state at the start.
void block_dc_looped(std::vector<float>& samples, float sample_rate);

// Scales the samples so their largest magnitude is `peak` (clamped to 0..1); silence stays.
void scale_to_peak(std::vector<float>& samples, float peak);

}  // namespace eng::dsp
