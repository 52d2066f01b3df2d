/*
 * Generates and filters samples one at a time, each object carrying its own state from call to
 * call. An oscillator turns a frequency into a phase step and shapes its output from the phase;
 * the filters take that output sample by sample and can be retuned without losing their state. The
 * two functions at the end work on a finished buffer.
 */
#include "engine/audio/synth_dsp.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::dsp {

float Noise::next() {
    // The shifts never turn a nonzero state into zero, and the constructor replaces a zero seed,
    // so the sequence cannot get stuck.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 24 bits as a fraction in 0..1, then -1..1.
    return static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

namespace {

// The correction of a unit step at phase 0 spread over one sample either side of it.
float poly_step(float t, float dt) {
    // With dt 0.1, t 0.05 gives -0.25 and t 0.95 gives 0.25, so a rising square edge reads -0.75,
    // then 0.75 in place of -1, then 1. With dt 0 neither branch is taken, so nothing is divided
    // by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Oscillator::next(float frequency, float sample_rate, float duty) {
    // At most half a cycle per sample: the two sides of poly_step do not overlap, and one
    // subtraction is enough to wrap the phase.
    const float dt = std::clamp(frequency / sample_rate, 0.0f, 0.5f);
    const float t = phase_;
    float out = 0.0f;
    switch (wave_) {
        case SynthWave::sine:
            out = std::sin(2.0f * std::numbers::pi_v<float> * t);
            break;
        case SynthWave::triangle:
            out = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
            break;
        case SynthWave::sawtooth:
            // The wave drops by 2 at the wrap, so the correction is subtracted; the square rises
            // there and adds it.
            out = 2.0f * t - 1.0f - poly_step(t, dt);
            break;
        case SynthWave::square: {
            const float d = std::clamp(duty, 0.02f, 0.98f);
            out = t < d ? 1.0f : -1.0f;
            out += poly_step(t, dt);
            // Shifts the phase so the falling edge at d lands on 0: with d 0.25, t 0.25 becomes 0
            // and t 0.5 becomes 0.25.
            out -= poly_step(std::fmod(t + 1.0f - d, 1.0f), dt);
            break;
        }
        case SynthWave::noise: {
            // Sixteen slots a cycle: at 440 Hz a new value comes 7040 times a second. slot_ starts
            // at -1, so the first call draws one.
            const int slot = static_cast<int>(t * 16.0f);
            if (slot != slot_) {
                slot_ = slot;
                held_ = noise_.next();
            }
            out = held_;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0f)
        phase_ -= 1.0f;
    return out;
}

void LowPass::set(float cutoff, float resonance, float sample_rate) {
    // tan() below runs away as the cutoff nears half the sample rate, hence the 0.49.
    const float fc = std::clamp(cutoff, 10.0f, 0.49f * sample_rate);
    const float g = std::tan(std::numbers::pi_v<float> * fc / sample_rate);
    // Damping: 2 without resonance down to 0.05 at full. It stays above zero, so ringing still
    // dies away.
    const float k = 2.0f - 1.95f * std::clamp(resonance, 0.0f, 1.0f);
    a1_ = 1.0f / (1.0f + g * (g + k));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float LowPass::process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return v2;
}

void HighPass::set(float cutoff, float sample_rate) {
    const float rc = 1.0f / (2.0f * std::numbers::pi_v<float> * std::max(cutoff, 1.0f));
    const float dt = 1.0f / sample_rate;
    // For 20 Hz at 44100 this is about 0.997, the share of the last output that survives each
    // sample.
    a_ = rc / (rc + dt);
}

float HighPass::process(float x) {
    last_out_ = a_ * (last_out_ + x - last_in_);
    last_in_ = x;
    return last_out_;
}

void block_dc_looped(std::vector<float>& samples, float sample_rate) {
    HighPass blocker;
    blocker.set(dc_block_hz, sample_rate);
    // The output of this pass is discarded; only the filter state it leaves behind matters.
    for (float v : samples)
        blocker.process(v);
    for (float& v : samples)
        v = blocker.process(v);
}

void scale_to_peak(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float v : samples)
        largest = std::max(largest, std::abs(v));
    if (largest <= 0.0f)
        return;
    const float gain = std::clamp(peak, 0.0f, 1.0f) / largest;
    for (float& v : samples)
        v *= gain;
}

}  // namespace eng::dsp
