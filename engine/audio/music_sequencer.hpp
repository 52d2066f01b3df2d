#pragma once
// The music sequencer: a looping track from patterns of notes, in the manner of a tracker. A
// track has a tempo, instruments (an oscillator with an envelope and a filter; drums are
// instruments too: noise, or a sine that drops in pitch), patterns (one row of steps per
// instrument) and an order in which the patterns play. The clip is exactly the order's length
// and loops without a seam: a note still sounding at the end (its release, the echo) carries
// on at the start. The output depends on the track alone.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sfx_synth.hpp"

namespace eng {

struct Instrument {
    SynthWave wave = SynthWave::square;
    float attack = 0.005f;       // seconds
    float decay = 0.1f;          // seconds from the peak to the sustain level
    float sustain = 0.7f;        // level held while the note is on, 0..1
    float release = 0.1f;        // seconds after the note ends
    float volume = 0.5f;         // 0..1
    float duty = 0.5f;           // square waves
    float detune = 0.0f;         // cents of a second oscillator beside the first; 0: none
    float lowpass = 0.0f;        // cutoff in Hz; 0: open
    float resonance = 0.0f;      // 0..1
    float slide = 0.0f;          // octaves per second from the note's start (a kick drum drops)
    float vibrato_depth = 0.0f;  // semitones
    float vibrato_rate = 0.0f;   // Hz
    float frequency = 440.0f;    // the pitch of an "x" step
    float echo = 0.0f;           // share sent to the track's echo, 0..1
    std::uint64_t seed = 1;      // of the noise
};

// One step of a row: the notes struck there (a chord has several), or none.
struct Step {
    enum class Kind { rest, hold, notes };
    Kind kind = Kind::rest;
    std::vector<float> frequencies;  // Hz
    float velocity = 1.0f;
};

struct Pattern {
    std::map<std::string, std::vector<Step>> rows;  // by instrument name, all of one length
};

struct MusicTrack {
    float tempo = 120.0f;  // beats per minute
    int steps_per_beat = 4;
    float volume = 0.7f;  // the mix's peak
    int echo_steps = 3;   // the echo's delay
    float echo_feedback = 0.35f;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<std::string> order;
};

inline constexpr int music_sample_rate = 32000;

// The frequency of a note name: "C4" (261.6 Hz), "F#3", "Bb2", "A4" = 440 Hz; -1 when it is
// not a note.
float note_frequency(std::string_view name);

// Steps in the order (patterns of the order that are missing count as nothing).
int track_steps(const MusicTrack& track);
// The first sample of step `step` (steps fall on whole samples, without drift).
std::size_t step_start(const MusicTrack& track, int step, int sample_rate);

// The mono clip of one pass through the order, meant to loop. Rows of instruments the track does
// not define are skipped (a description loader refuses them first).
AudioClipPtr render_music(std::string name, const MusicTrack& track,
                          int sample_rate = music_sample_rate);

}  // namespace eng
