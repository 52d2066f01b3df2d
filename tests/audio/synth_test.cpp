// The effect generator, the music sequencer and their authored descriptions.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/music_sequencer.hpp"
#include "engine/audio/sfx_synth.hpp"
#include "engine/audio/sound_description.hpp"

using namespace eng;
using nlohmann::json;

namespace {

// The end is cut to the size of the samples, which lets the default mean up to the last one. A
// range that starts past the end gives 0.
float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::abs(s[i]));
    return p;
}

// Counts sign changes between neighbouring samples, with zero counted as positive. A plain square
// wave gives two per cycle, so the count stands in for pitch. Unlike in peak, the end is not cut:
// it must not exceed the size.
int zero_crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    return n;
}

TEST(SfxGenerator, SameSettingsSameSamplesAndTheEnvelopeSetsTheLength) {
    SfxParams p;
    p.wave = SynthWave::noise;
    p.frequency = 500.0f;
    p.attack = 0.01f;
    p.sustain = 0.05f;
    p.decay = 0.1f;
    p.lowpass = 2000.0f;
    p.resonance = 0.5f;
    p.phaser_delay = 0.002f;
    p.volume = 0.6f;
    const AudioClipPtr a = synthesize_sfx("a", p);
    const AudioClipPtr b = synthesize_sfx("b", p);
    EXPECT_EQ(a->samples(), b->samples());
    // Attack, sustain and decay add up: 0.01 + 0.05 + 0.1 = 0.16 s.
    EXPECT_EQ(a->frames(), static_cast<std::size_t>(std::lround(0.16 * sfx_sample_rate)));
    EXPECT_NEAR(peak(a->samples()), 0.6f, 1e-5f) << "the authored volume is the peak";
    // Looks at the last millisecond, which is a thousandth of the sample rate in samples.
    EXPECT_LT(peak(a->samples(), a->frames() - sfx_sample_rate / 1000), 0.01f)
        << "the decay ends in silence, without a click";
    // Nothing but the seed differs from the first clip, so any change in the samples comes from
    // the noise.
    p.seed = 2;
    EXPECT_NE(synthesize_sfx("c", p)->samples(), a->samples()) << "the seed picks the noise";
}

TEST(SfxGenerator, SlideRaisesThePitchAndAFloorEndsAFallingOne) {
    SfxParams p;
    p.wave = SynthWave::square;
    p.frequency = 200.0f;
    p.slide = 2.0f;  // two octaves a second
    p.sustain = 1.0f;
    p.decay = 0.0f;
    const AudioClipPtr rising = synthesize_sfx("up", p);
    const std::size_t quarter = rising->frames() / 4;
    const auto& s = rising->samples();
    // Over the one second the pitch climbs from 200 to 800 Hz. The last quarter lies 1.5 octaves
    // above the first, about 2.8 times as many crossings, so asking for twice as many leaves a
    // margin.
    EXPECT_GT(zero_crossings(s, 3 * quarter, 4 * quarter), 2 * zero_crossings(s, 0, quarter));

    // From 200 down to 50 Hz is two octaves, which four octaves a second cover in 0.5 s. The
    // sustain is still one second, so the floor and not the envelope ends this clip.
    p.slide = -4.0f;
    p.frequency_min = 50.0f;  // reached after half a second
    const AudioClipPtr falling = synthesize_sfx("down", p);
    EXPECT_NEAR(falling->length(), 0.5f, 0.01f);
}

TEST(Sequencer, NoteNames) {
    EXPECT_FLOAT_EQ(note_frequency("A4"), 440.0f);
    EXPECT_NEAR(note_frequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(note_frequency("F#3"), 185.0f, 0.01f);
    EXPECT_NEAR(note_frequency("Bb2"), 116.54f, 0.01f);
    EXPECT_NEAR(note_frequency("A#2"), note_frequency("Bb2"), 1e-3f);
    // A name is a letter, an optional # or b and one octave digit, with nothing after it; a
    // two-digit octave is refused too. A negative frequency is the sign of a bad name, since no
    // real note has one.
    for (const char* bad : {"H4", "C", "C#", "C10", "4C", "", "C#4x"})
        EXPECT_LT(note_frequency(bad), 0.0f) << bad;
}

MusicTrack two_voice_track() {
    std::string error;
    auto t = parse_music(json::parse(R"({
        "tempo": 120, "steps_per_beat": 4, "echo_feedback": 0,
        "instruments": {
            "bass": {"wave": "triangle", "release": 0.3},
            "lead": {"wave": "square", "sustain": 1}
        },
        "patterns": {
            "a": {"bass": ". . . . . . . C3", "lead": "C5 - - - . . . ."},
            "b": {"bass": ". . . . . . . .", "lead": "E5 . G5 . . . . ."}
        },
        "order": ["a", "b"]
    })"),
                         error);
    EXPECT_TRUE(t) << error;
    return *t;
}

TEST(Sequencer, TheLoopIsTheOrderLongAndTailsCarryOnAtTheStart) {
    MusicTrack t = two_voice_track();
    const int rate = 32000;
    const AudioClipPtr clip = render_music("loop", t, rate);
    // 16 steps of a sixteenth at 120 beats a minute: 2 seconds.
    EXPECT_EQ(track_steps(t), 16);
    EXPECT_EQ(clip->frames(), 2u * rate);
    EXPECT_EQ(render_music("again", t, rate)->samples(), clip->samples());

    const auto& s = clip->samples();
    // The start of step 1 is also the length of one step: 0.125 s at 32000 samples a second, 4000
    // samples.
    const std::size_t step = step_start(t, 1, rate);
    EXPECT_GT(peak(s, 3 * step, 4 * step), 0.05f) << "the lead's C5 is held over four steps";
    // Step 4 is left out to give the note time to die away, and step 7 because the bass comes in
    // there.
    EXPECT_LT(peak(s, 5 * step, 7 * step), 1e-4f) << "then it is released and gone";
    EXPECT_GT(peak(s, 8 * step, 9 * step), 0.05f) << "the bass of a's last step sounds into b";

    // With the start of the loop silent and a note on the very last step, the note's release
    // is what the loop starts with.
    t.patterns["b"].rows["bass"].back() = Step{Step::Kind::notes, {note_frequency("C2")}, 1.0f};
    for (int i = 0; i < 4; ++i)
        t.patterns["a"].rows["lead"][static_cast<std::size_t>(i)] = Step{};
    const auto wrapped = render_music("wrap", t, rate)->samples();
    EXPECT_GT(peak(wrapped, 0, step / 2), 0.05f);
    // The tail is mixed into the start and not appended, so the clip keeps its length and loops in
    // time.
    EXPECT_EQ(wrapped.size(), s.size());
}

// The error is a piece that the message must contain, not the whole message.
struct Malformed {
    const char* what;
    const char* description;
    const char* error;
};

TEST(SoundDescription, MalformedDescriptionsAreRefusedNamingTheField) {
    // Holds a valid tempo and both instruments, so that a track case can state just the part that
    // is wrong. It opens without a brace and ends in a comma because it is spliced in front of the
    // case's own fields.
    const std::string track_head =
        R"("tempo": 120, "instruments": {"bass": {"wave": "sine"}, "lead": {"wave": "square"}}, )";
    const Malformed cases[] = {
        {"effect without wave", R"({"frequency": 100})", "missing field wave"},
        {"unknown wave", R"({"wave": "organ"})", "wave: expected"},
        {"misspelt field", R"({"wave": "sine", "decya": 0.1})", "decya: not a field"},
        {"out of range", R"({"wave": "sine", "volume": 2})", "volume: expected a number from 0"},
        {"not a number", R"({"wave": "sine", "frequency": "high"})", "frequency: expected"},
        {"negative seed", R"({"wave": "noise", "seed": -1})", "seed: expected a whole number"},
    };
    for (const Malformed& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_sfx(json::parse(c.description), error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // The messages count in two ways: steps in a row from 1, so H4 in 'C3 . H4 .' is step 3, and
    // entries of the order from 0, so the second one is order[1].
    const Malformed tracks[] = {
        {"missing tempo", R"({"instruments": {}, "patterns": {}, "order": ["a"]})",
         "missing field tempo"},
        {"bad note", R"({"patterns": {"a": {"bass": "C3 . H4 ."}}, "order": ["a"]})",
         "patterns.a.bass step 3: 'H4' is not a note"},
        {"bad chord", R"({"patterns": {"a": {"bass": "C3+X9 ."}}, "order": ["a"]})",
         "patterns.a.bass step 1"},
        {"hold first", R"({"patterns": {"a": {"bass": "- C3"}}, "order": ["a"]})",
         "'-' holds nothing"},
        {"unknown instrument", R"({"patterns": {"a": {"drum": "x ."}}, "order": ["a"]})",
         "patterns.a.drum: no such instrument"},
        {"missing pattern", R"({"patterns": {"a": {"bass": "C3"}}, "order": ["a", "b"]})",
         "order[1]: no pattern 'b'"},
        {"empty order", R"({"patterns": {"a": {"bass": "C3"}}, "order": []})", "order:"},
        {"instrument typo",
         R"({"tempo": 120, "instruments": {"bass": {"wave": "sine", "relase": 1}},
             "patterns": {}, "order": ["a"]})",
         "instruments.bass.relase: not a field"},
    };
    for (const Malformed& c : tracks) {
        std::string text = c.description;
        // A case with its own tempo or instruments is about those fields and stays as written. For
        // the others the opening brace is dropped and put back in front of the shared head.
        if (text.find("\"tempo\"") == std::string::npos &&
            text.find("instruments") == std::string::npos)
            text = "{" + track_head + text.substr(1);
        std::string error;
        EXPECT_FALSE(parse_music(json::parse(text), error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // Rows of one pattern must be equally long; here the lead has one step against the bass's two.
    std::string error;
    EXPECT_FALSE(parse_music(json::parse("{" + track_head +
                                         R"("patterns": {"a": {"bass": "C3 .", "lead": "C4"}},
                                           "order": ["a"]})"),
                             error));
    EXPECT_NE(error.find("patterns.a.lead: 1 steps, but bass has 2"), std::string::npos) << error;
}

}  // namespace
