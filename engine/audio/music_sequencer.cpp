/*
 * Renders a track's order of patterns into one looping mono clip. render_music() sizes the buffers
 * from track_steps(), walks the order with a running step count, and has add_note() mix every
 * struck note into both the dry mix and an echo send. The echo taps are then added from the send,
 * and the result is levelled. Positions come from step_start(), and writes past the end wrap to
 * the beginning, which is what makes the loop seamless.
 */
#include "engine/audio/music_sequencer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/audio/synth_dsp.hpp"

namespace eng {

// Counts semitones from A4, 12 to the octave: "C4" is 0 + 0 - 9 = -9, about 261.6 Hz, and "Bb2" is
// -24 + 10 - 9 = -23, about 116.5 Hz. The letter may be in either case, but a flat must be a
// lowercase b. "Cb4" gives -10, which is B3, so accidentals need no special care at the octave's
// edge.
float note_frequency(std::string_view name) {
    if (name.size() < 2)
        return -1.0f;
    static constexpr int semitone_of[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        return -1.0f;
    int semitone = semitone_of[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // The length is compared first, so a name such as "C#" is refused before its missing octave
    // digit is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return -1.0f;
    const int octave = name[i] - '0';
    const int from_a4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::exp2(static_cast<float>(from_a4) / 12.0f);
}

namespace {

std::size_t pattern_steps(const Pattern& p) {
    // The longest row sets the length; a shorter one is silent for the rest.
    std::size_t n = 0;
    for (const auto& [instrument, row] : p.rows)
        n = std::max(n, row.size());
    return n;
}

// Adds one note of `gate` samples (plus its release) at `start`, wrapping past the end.
void add_note(std::vector<float>& mix, std::vector<float>& echo_send, const Instrument& in,
              float frequency, float velocity, std::size_t start, std::size_t gate, float rate) {
    const std::size_t n = mix.size();
    const auto release = static_cast<std::size_t>(std::max(in.release, 0.0f) * rate);
    // At least one sample long, so the envelope below never divides by zero.
    const float attack = std::max(in.attack, 1.0f / rate);
    const float decay = std::max(in.decay, 1.0f / rate);
    const float sustain = std::clamp(in.sustain, 0.0f, 1.0f);
    dsp::Oscillator first(in.wave, in.seed);
    dsp::Oscillator second(in.wave, in.seed + 1);
    const bool doubled = in.detune != 0.0f;
    // 1200 cents make an octave, so a detune of 12 runs the second oscillator at about 1.007 times
    // the pitch.
    const float spread = std::exp2(in.detune / 1200.0f);
    dsp::LowPass low;
    const bool filtered = in.lowpass > 0.0f;
    if (filtered)
        low.set(in.lowpass, in.resonance, rate);
    const float gain = std::clamp(in.volume, 0.0f, 1.0f) * velocity * (doubled ? 0.6f : 1.0f);
    const float echo = std::clamp(in.echo, 0.0f, 1.0f);
    const bool bends = in.slide != 0.0f || in.vibrato_depth > 0.0f;
    float level_at_release = 0.0f;
    for (std::size_t k = 0; k < gate + release && n > 0; ++k) {
        const float t = static_cast<float>(k) / rate;
        float env;
        if (k < gate) {
            // Rises to 1, then falls in a straight line to the sustain level: with attack 0.005,
            // decay 0.1 and sustain 0.7, the level at 0.055 s is 0.85.
            env = t < attack ? t / attack
                             : std::max(sustain, 1.0f - (1.0f - sustain) * (t - attack) / decay);
            // Remembered on every gated sample, so a note cut short in its attack or decay fades
            // from the level it had reached, without a jump.
            level_at_release = env;
        } else {
            env = level_at_release *
                  (1.0f - static_cast<float>(k - gate) /
                              static_cast<float>(std::max<std::size_t>(release, 1)));
        }
        float f = frequency;
        if (bends) {
            f *= std::exp2(in.slide * t);
            if (in.vibrato_depth > 0.0f)
                f *= std::exp2(in.vibrato_depth / 12.0f *
                               std::sin(2.0f * std::numbers::pi_v<float> * in.vibrato_rate * t));
        }
        float x = first.next(f, rate, in.duty);
        if (doubled)
            x += second.next(f * spread, rate, in.duty);
        if (filtered)
            x = low.process(x);
        const float v = x * env * gain;
        // In a mix of 64000 samples, sample 5000 of a note that starts at 60000 lands at 1000.
        const std::size_t at = (start + k) % n;
        mix[at] += v;
        if (echo > 0.0f)
            echo_send[at] += v * echo;
    }
}

}  // namespace

int track_steps(const MusicTrack& track) {
    // A pattern counts each time the order names it.
    std::size_t steps = 0;
    for (const std::string& name : track.order)
        if (auto it = track.patterns.find(name); it != track.patterns.end())
            steps += pattern_steps(it->second);
    return static_cast<int>(steps);
}

std::size_t step_start(const MusicTrack& track, int step, int sample_rate) {
    const double per_step = static_cast<double>(sample_rate) * 60.0 /
                            (static_cast<double>(std::max(track.tempo, 1.0f)) *
                             static_cast<double>(std::max(track.steps_per_beat, 1)));
    // Rounding the absolute position stops errors adding up. At tempo 130, 4 steps per beat and
    // 32000 Hz, a step is 3692.3 samples: step 3 starts at 11077, where three rounded steps would
    // give 11076.
    return static_cast<std::size_t>(std::llround(per_step * static_cast<double>(step)));
}

AudioClipPtr render_music(std::string name, const MusicTrack& track, int sample_rate) {
    const int rate = sample_rate > 0 ? sample_rate : music_sample_rate;
    const float frate = static_cast<float>(rate);
    const std::size_t total = step_start(track, track_steps(track), rate);
    std::vector<float> mix(total, 0.0f);
    std::vector<float> echo_send(total, 0.0f);

    int base = 0;
    for (const std::string& pattern_name : track.order) {
        auto pattern = track.patterns.find(pattern_name);
        if (pattern == track.patterns.end())
            continue;
        for (const auto& [instrument_name, row] : pattern->second.rows) {
            auto instrument = track.instruments.find(instrument_name);
            if (instrument == track.instruments.end())
                continue;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const Step& step = row[i];
                if (step.kind != Step::Kind::notes)
                    continue;
                // A note followed by two holds lasts three steps. Holds are looked for within the
                // row only, so a note's gate ends with its pattern at the latest.
                std::size_t held = 1;
                while (i + held < row.size() && row[i + held].kind == Step::Kind::hold)
                    ++held;
                const int first = base + static_cast<int>(i);
                const std::size_t start = step_start(track, first, rate);
                // Taken as the difference of two starts, so the gate ends exactly on the sample
                // where the next step begins.
                const std::size_t gate =
                    step_start(track, first + static_cast<int>(held), rate) - start;
                for (float f : step.frequencies)
                    add_note(mix, echo_send, instrument->second, f, step.velocity, start, gate,
                             frate);
            }
        }
        // Advances by the same length that track_steps() counted, which keeps the notes in line
        // with the buffer's size.
        base += static_cast<int>(pattern_steps(pattern->second));
    }

    // The echo repeats what was sent to it every `echo_steps`, fading by the feedback; it wraps
    // round the loop like the notes do.
    const std::size_t delay = step_start(track, std::max(track.echo_steps, 1), rate);
    // Staying below 1 makes the taps die away, so the loop under it ends.
    const float feedback = std::clamp(track.echo_feedback, 0.0f, 0.95f);
    if (total > 0 && feedback > 0.0f && delay < total) {
        float g = feedback;
        // Every tap reads the untouched send rather than the mix, so repeats do not feed one
        // another. A feedback of 0.35 gives four taps: 0.35, 0.12, 0.043 and 0.015.
        for (std::size_t tap = delay; g > 0.01f; tap += delay, g *= feedback)
            for (std::size_t i = 0; i < total; ++i)
                mix[(i + tap) % total] += g * echo_send[i];
    }

    dsp::block_dc_looped(mix, frate);
    // Comes after all notes and taps are in, since the sums above have no limit of their own.
    dsp::scale_to_peak(mix, track.volume);
    return AudioClip::from_pcm(std::move(name), std::move(mix), rate, 1);
}

}  // namespace eng
