/*
 * Turns JSON descriptions into effect parameters or a music track, checking values as they are
 * copied. The helpers throw Malformed with a message about the faulty field, and the two parse
 * functions at the end catch it, so a caller sees an empty optional and an error text. Float
 * fields are driven by tables of name, member pointer and range that one template reader walks. A
 * track is read in order of dependency: instruments before the patterns whose rows name them, and
 * patterns before the order list.
 */
#include "engine/audio/sound_description.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

using nlohmann::json;

// A type of its own, so the parse functions convert description faults alone; other exceptions,
// such as a failed allocation, pass through to the caller.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr float soft_velocity = 0.6f;

// A number field of a record, its name and its sensible range.
template <class Record>
struct NumberField {
    const char* name;
    // A pointer to member lets one loop assign whichever float field the key names.
    float Record::*member;
    float min, max;
};

// wave and seed are not floats, so read_record handles them by name instead. The phaser_delay
// limit matches the 0.049 s to which the generator clamps its delay; a longer one would have no
// further effect there.
const NumberField<SfxParams> sfx_fields[] = {
    {"frequency", &SfxParams::frequency, 1.0f, 20000.0f},
    {"frequency_min", &SfxParams::frequency_min, 0.0f, 20000.0f},
    {"slide", &SfxParams::slide, -100.0f, 100.0f},
    {"slide_change", &SfxParams::slide_change, -1000.0f, 1000.0f},
    {"vibrato_depth", &SfxParams::vibrato_depth, 0.0f, 24.0f},
    {"vibrato_rate", &SfxParams::vibrato_rate, 0.0f, 100.0f},
    {"arpeggio", &SfxParams::arpeggio, -48.0f, 48.0f},
    {"arpeggio_time", &SfxParams::arpeggio_time, 0.0f, 10.0f},
    {"duty", &SfxParams::duty, 0.0f, 1.0f},
    {"duty_sweep", &SfxParams::duty_sweep, -10.0f, 10.0f},
    {"repeat", &SfxParams::repeat, 0.0f, 10.0f},
    {"attack", &SfxParams::attack, 0.0f, 10.0f},
    {"sustain", &SfxParams::sustain, 0.0f, 10.0f},
    {"punch", &SfxParams::punch, 0.0f, 1.0f},
    {"decay", &SfxParams::decay, 0.0f, 10.0f},
    {"lowpass", &SfxParams::lowpass, 0.0f, 20000.0f},
    {"lowpass_sweep", &SfxParams::lowpass_sweep, -100.0f, 100.0f},
    {"resonance", &SfxParams::resonance, 0.0f, 1.0f},
    {"highpass", &SfxParams::highpass, 0.0f, 20000.0f},
    {"phaser_delay", &SfxParams::phaser_delay, 0.0f, 0.049f},
    {"phaser_sweep", &SfxParams::phaser_sweep, -1.0f, 1.0f},
    {"volume", &SfxParams::volume, 0.0f, 1.0f},
};

const NumberField<Instrument> instrument_fields[] = {
    {"attack", &Instrument::attack, 0.0f, 10.0f},
    {"decay", &Instrument::decay, 0.0f, 10.0f},
    {"sustain", &Instrument::sustain, 0.0f, 1.0f},
    {"release", &Instrument::release, 0.0f, 10.0f},
    {"volume", &Instrument::volume, 0.0f, 1.0f},
    {"duty", &Instrument::duty, 0.0f, 1.0f},
    {"detune", &Instrument::detune, -100.0f, 100.0f},
    {"lowpass", &Instrument::lowpass, 0.0f, 20000.0f},
    {"resonance", &Instrument::resonance, 0.0f, 1.0f},
    {"slide", &Instrument::slide, -100.0f, 100.0f},
    {"vibrato_depth", &Instrument::vibrato_depth, 0.0f, 24.0f},
    {"vibrato_rate", &Instrument::vibrato_rate, 0.0f, 100.0f},
    {"frequency", &Instrument::frequency, 1.0f, 20000.0f},
    {"echo", &Instrument::echo, 0.0f, 1.0f},
};

// Builds the dotted name used in messages: "patterns.A" and "bass" give "patterns.A.bass", while a
// top-level key stands alone.
std::string where(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Hands its argument back so that the check can wrap a lookup in a single expression. An empty
// path means the top level.
const json& object_at(const json& j, const std::string& path) {
    if (!j.is_object())
        throw Malformed((path.empty() ? std::string("the description") : path) +
                        ": expected an object");
    return j;
}

float number(const json& v, const std::string& name, float min, float max) {
    // The comparison is made in double before narrowing, so 1e300 is refused here and never
    // reaches the conversion to float. Whole JSON numbers are accepted as well.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
        v.get<double>() > max)
        throw Malformed(fmt::format("{}: expected a number from {} to {}", name, min, max));
    return v.get<float>();
}

int whole(const json& v, const std::string& name, int min, int max) {
    // A value written as 4.0 is not an integer to the JSON library and is refused. Reading 64 bits
    // before the range check keeps 4294967300 from shrinking to 4 and passing.
    if (!v.is_number_integer() || v.get<std::int64_t>() < min || v.get<std::int64_t>() > max)
        throw Malformed(fmt::format("{}: expected a whole number from {} to {}", name, min, max));
    return v.get<int>();
}

SynthWave wave(const json& v, const std::string& name) {
    static const std::pair<const char*, SynthWave> waves[] = {{"square", SynthWave::square},
                                                              {"sawtooth", SynthWave::sawtooth},
                                                              {"sine", SynthWave::sine},
                                                              {"triangle", SynthWave::triangle},
                                                              {"noise", SynthWave::noise}};
    // Matching is exact, including case. A value that is not a string falls through to the same
    // error as an unknown name.
    if (v.is_string())
        for (const auto& [text, w] : waves)
            if (v.get<std::string>() == text)
                return w;
    throw Malformed(name +
                    ": expected \"square\", \"sawtooth\", \"sine\", \"triangle\" or \"noise\"");
}

std::uint64_t seed(const json& v, const std::string& name) {
    // The parser uses the unsigned type for whole numbers without a minus sign, so -1 and 1.0 both
    // fail here, while the full 64-bit range fits.
    if (!v.is_number_unsigned())
        throw Malformed(name + ": expected a whole number of 0 or more");
    return v.get<std::uint64_t>();
}

// Reads an object of number fields, "wave" and "seed"; any other key is a fault (a typo would
// otherwise be a silent default).
template <class Record, std::size_t N>
Record read_record(const json& j, const std::string& path, const NumberField<Record> (&fields)[N],
                   const char* kind) {
    object_at(j, path);
    // Starts from the record's own defaults, so a field left out of the description keeps its
    // default. Whether a field is required is up to the caller.
    Record r;
    for (const auto& [key, value] : j.items()) {
        const std::string name = where(path, key);
        if (key == "wave") {
            r.wave = wave(value, name);
            continue;
        }
        if (key == "seed") {
            r.seed = seed(value, name);
            continue;
        }
        bool known = false;
        for (const NumberField<Record>& f : fields)
            if (key == f.name) {
                // For the key "attack" this writes r.attack, and only after the range check has
                // passed.
                r.*(f.member) = number(value, name, f.min, f.max);
                known = true;
            }
        if (!known)
            throw Malformed(fmt::format("{}: not a field of {}", name, kind));
    }
    return r;
}

// Turns one token into a step. "." returns the default step, "-" a hold, and everything else is
// read as one or more notes joined by "+".
Step read_step(const std::string& token, const std::string& name) {
    Step s;
    if (token == ".")
        return s;
    if (token == "-") {
        s.kind = Step::Kind::hold;
        return s;
    }
    s.kind = Step::Kind::notes;
    std::string notes = token;
    // Velocity belongs to the whole step, so "C4+E4?" strikes both notes softly. A lone "?" is not
    // stripped and is looked up as a note.
    if (notes.size() > 1 && notes.back() == '?') {
        s.velocity = soft_velocity;
        notes.pop_back();
    }
    std::size_t begin = 0;
    // The <= gives a trailing "+" one more pass: "C4+" yields "C4" and then an empty note, which
    // is looked up like the others. A missing "+" is capped to the text's size, so end + 1 then
    // finishes the loop.
    while (begin <= notes.size()) {
        const std::size_t end = std::min(notes.find('+', begin), notes.size());
        const std::string note = notes.substr(begin, end - begin);
        if (note == "x" || note == "X") {
            // A negative value is a free marker because real notes are checked to be above zero.
            // The instrument is not known here; read_pattern replaces the marker.
            s.frequencies.push_back(-1.0f);  // the instrument's own pitch, filled in below
            if (note == "x")
                s.velocity = soft_velocity;
        } else {
            const float f = note_frequency(note);
            if (f <= 0.0f)
                throw Malformed(fmt::format("{}: '{}' is not a note", name, token));
            s.frequencies.push_back(f);
        }
        begin = end + 1;
    }
    return s;
}

// Needs track.instruments to be filled already, both to check the row names and to supply the
// pitch for "x" steps.
Pattern read_pattern(const json& j, const std::string& path, const MusicTrack& track) {
    object_at(j, path);
    Pattern p;
    std::size_t length = 0;
    std::string first_row;
    for (const auto& [instrument, row] : j.items()) {
        const std::string name = where(path, instrument);
        auto in = track.instruments.find(instrument);
        if (in == track.instruments.end())
            throw Malformed(name + ": no such instrument");
        if (!row.is_string())
            throw Malformed(name + ": expected a string of steps");
        std::istringstream tokens(row.get<std::string>());
        std::vector<Step> steps;
        // Extraction skips runs of whitespace, so rows may be padded to line up. Steps are
        // numbered from 1 in messages.
        for (std::string token; tokens >> token;) {
            Step s = read_step(token, fmt::format("{} step {}", name, steps.size() + 1));
            for (float& f : s.frequencies)
                if (f < 0.0f)
                    f = in->second.frequency;
            // Only the first step is checked, so a "-" that follows a "." is accepted.
            if (s.kind == Step::Kind::hold && steps.empty())
                throw Malformed(name + " step 1: '-' holds nothing");
            steps.push_back(std::move(s));
        }
        if (steps.empty())
            throw Malformed(name + ": no steps");
        // The first row visited fixes the length for the rest. The library's default object
        // iterates in key order, so that is the alphabetically first instrument, not the first one
        // written.
        if (first_row.empty()) {
            first_row = instrument;
            length = steps.size();
        } else if (steps.size() != length) {
            throw Malformed(
                fmt::format("{}: {} steps, but {} has {}", name, steps.size(), first_row, length));
        }
        p.rows[instrument] = std::move(steps);
    }
    if (p.rows.empty())
        throw Malformed(path + ": no rows");
    return p;
}

// Unknown keys are refused before any value is read, so a misspelt "tempo" is reported under its
// wrong spelling and not as a missing field.
MusicTrack read_track(const json& j) {
    object_at(j, "");
    static const char* const keys[] = {"tempo",         "steps_per_beat", "volume",   "echo_steps",
                                       "echo_feedback", "instruments",    "patterns", "order"};
    for (const auto& [key, value] : j.items())
        if (std::find_if(std::begin(keys), std::end(keys),
                         [&key = key](const char* k) { return key == k; }) == std::end(keys))
            throw Malformed(key + ": not a field of a track");
    // Returns a reference into j, valid only as long as j is.
    auto need = [&](const char* key) -> const json& {
        if (!j.contains(key))
            throw Malformed(std::string("missing field ") + key);
        return j.at(key);
    };
    MusicTrack t;
    t.tempo = number(need("tempo"), "tempo", 20.0f, 400.0f);
    // The contains test is required: operator[] on a const json object must not be given an absent
    // key.
    if (j.contains("steps_per_beat"))
        t.steps_per_beat = whole(j["steps_per_beat"], "steps_per_beat", 1, 16);
    if (j.contains("volume"))
        t.volume = number(j["volume"], "volume", 0.0f, 1.0f);
    if (j.contains("echo_steps"))
        t.echo_steps = whole(j["echo_steps"], "echo_steps", 1, 64);
    if (j.contains("echo_feedback"))
        t.echo_feedback = number(j["echo_feedback"], "echo_feedback", 0.0f, 0.9f);
    const json& instruments = object_at(need("instruments"), "instruments");
    for (const auto& [name, in] : instruments.items())
        t.instruments[name] =
            read_record(in, "instruments." + name, instrument_fields, "an instrument");
    const json& patterns = object_at(need("patterns"), "patterns");
    // Each pattern is checked against the instruments read just above, so these two loops cannot
    // trade places.
    for (const auto& [name, p] : patterns.items())
        t.patterns[name] = read_pattern(p, "patterns." + name, t);
    const json& order = need("order");
    if (!order.is_array() || order.empty())
        throw Malformed("order: expected a list of pattern names");
    // A name may appear repeatedly, and patterns that are not listed are accepted. Entries are
    // numbered from 0 in messages, unlike steps.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string name = fmt::format("order[{}]", i);
        if (!order[i].is_string())
            throw Malformed(name + ": expected a pattern name");
        if (!t.patterns.contains(order[i].get<std::string>()))
            throw Malformed(fmt::format("{}: no pattern '{}'", name, order[i].get<std::string>()));
        t.order.push_back(order[i].get<std::string>());
    }
    return t;
}

}  // namespace

std::optional<SfxParams> parse_sfx(const json& description, std::string& error) {
    try {
        // A value that is not an object skips this test, so read_record can report the wrong type
        // instead of a missing field.
        if (description.is_object() && !description.contains("wave"))
            throw Malformed("missing field wave");
        return read_record(description, "", sfx_fields, "an effect");
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

// On success error is left untouched, so the returned optional, not the text, tells whether
// parsing worked.
std::optional<MusicTrack> parse_music(const json& description, std::string& error) {
    try {
        return read_track(description);
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace eng
