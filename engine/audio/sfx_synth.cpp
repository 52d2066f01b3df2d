#include "engine/audio/sfx_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/synth_dsp.hpp"

namespace eng {

namespace {

// Frequency ratio of n semitones: 12 gives 2, -12 gives 0.5 and 0 leaves the pitch alone.
float semitones(float n) {
    return std::exp2(n / 12.0f);
}

// Filters are retuned this often (samples) while they sweep.
constexpr int retune_every = 32;

}  // namespace

AudioClipPtr synthesize_sfx(std::string name, const SfxParams& p, int sample_rate) {
    const float rate = static_cast<float>(sample_rate > 0 ? sample_rate : sfx_sample_rate);
    const float attack = std::max(p.attack, 0.0f);
    const float sustain = std::max(p.sustain, 0.0f);
    const float decay = std::max(p.decay, 0.0f);
    const auto total = static_cast<std::size_t>(std::lround((attack + sustain + decay) * rate));
    std::vector<float> out;
    out.reserve(total);
    std::vector<float> envelope;
    envelope.reserve(total);

    dsp::Oscillator osc(p.wave, p.seed);
    dsp::LowPass low;
    dsp::HighPass high;
    const bool filtered = p.lowpass > 0.0f;
    const bool high_passed = p.highpass > 0.0f;
    if (high_passed)
        high.set(p.highpass, rate);
    // Before the envelope, so the sound still ends on silence.
    dsp::HighPass dc_blocker;
    dc_blocker.set(dsp::dc_block_hz, rate);
    const bool phased = p.phaser_delay > 0.0f || p.phaser_sweep > 0.0f;
    std::vector<float> history(phased ? static_cast<std::size_t>(rate * 0.05f) + 2 : 0, 0.0f);

    const float dt = 1.0f / rate;
    float since_start = 0.0f;  // restarts with every repeat
    for (std::size_t i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) * dt;
        if (p.repeat > 0.0f && since_start >= p.repeat)
            since_start = 0.0f;
        const float s = since_start;
        since_start += dt;

        // Pitch: slide with its change, the arpeggio jump, vibrato.
        float octaves = p.slide * s + 0.5f * p.slide_change * s * s;
        float f = p.frequency * std::exp2(octaves);
        if (p.arpeggio_time > 0.0f && s >= p.arpeggio_time)
            f *= semitones(p.arpeggio);
        if (p.vibrato_depth > 0.0f)
            f *= semitones(p.vibrato_depth *
                           std::sin(2.0f * std::numbers::pi_v<float> * p.vibrato_rate * t));
        if (p.frequency_min > 0.0f && f < p.frequency_min)
            break;
        const float duty = p.duty + p.duty_sweep * t;
        float x = osc.next(f, rate, duty);

        if (filtered) {
            if (i % retune_every == 0)
                low.set(p.lowpass * std::exp2(p.lowpass_sweep * t), p.resonance, rate);
            x = low.process(x);
        }
        if (high_passed)
            x = high.process(x);
        if (phased) {
            // A short delayed copy added back: a sweeping comb.
            const float delay = std::clamp(p.phaser_delay + p.phaser_sweep * t, 0.0f, 0.049f);
            const auto lag = static_cast<std::size_t>(delay * rate);
            const std::size_t n = history.size();
            const std::size_t slot = i % n;
            history[slot] = x;
            x = 0.5f * (x + history[(slot + n - std::min(lag, n - 1)) % n]);
        }

        x = dc_blocker.process(x);

        float env = 1.0f;
        if (t < attack)
            env = t / attack;
        else if (t < attack + sustain)
            env = 1.0f + std::clamp(p.punch, 0.0f, 1.0f) * (1.0f - (t - attack) / sustain);
        else if (decay > 0.0f)
            env = std::max(0.0f, 1.0f - (t - attack - sustain) / decay);
        out.push_back(x * env);
        envelope.push_back(env);
    }

    // What offset the blocker had no time to take out (a short sound is over within its time
    // constant) is taken out in the envelope's own shape, so the sound still ends on silence.
    double sum_out = 0.0, sum_env = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        sum_out += out[i];
        sum_env += envelope[i];
    }
    if (sum_env > 0.0) {
        const auto offset = static_cast<float>(sum_out / sum_env);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] -= offset * envelope[i];
    }

    // The authored volume is the peak: filters and punch change the level, so it is set last.
    dsp::scale_to_peak(out, p.volume);
    return AudioClip::from_pcm(std::move(name), std::move(out), static_cast<int>(rate), 1);
}

}  // namespace eng
