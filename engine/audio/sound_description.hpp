#pragma once
// Sound descriptions as authored in JSON: an effect is an object of generator settings, a track
// an object of tempo, instruments, patterns and order. Every field is checked (known name, right
// type, sensible range, notes that are notes, patterns and instruments that exist); a fault
// gives nothing, with `error` naming the field ("patterns.A.bass step 5: 'H4' is not a note").
//
// Effect: {"wave": "square"|"sawtooth"|"sine"|"triangle"|"noise", "frequency": Hz, and any of
//   the other SfxParams fields by name}.
// Track: {"tempo": bpm, "steps_per_beat": n, "volume": peak, "echo_steps": n,
//   "echo_feedback": 0..1, "instruments": {"name": {Instrument fields by name}},
//   "patterns": {"name": {"instrument": "C3 - . E3 ..."}}, "order": ["name", ...]}.
//   A row is steps separated by spaces: a note ("C4", "F#3", "Bb2"), a chord of notes joined by
//   "+" ("C4+E4+G4"), "x" or "X" (the instrument's own pitch, soft or full), "-" (the note
//   before goes on) or "." (silence). A note or chord ending in "?" is struck softly.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/music_sequencer.hpp"
#include "engine/audio/sfx_synth.hpp"

namespace eng {

std::optional<SfxParams> parse_sfx(const nlohmann::json& description, std::string& error);
std::optional<MusicTrack> parse_music(const nlohmann::json& description, std::string& error);

}  // namespace eng
