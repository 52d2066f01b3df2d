// The game's sound descriptions: the shipped ones all load and sound; a damaged entry is
// refused by name while the rest of its file plays.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/platform/resources.hpp"
#include "game/content/sound_bank.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using eng::log::Level;

// The largest distance from zero, so a deep trough counts as much as a high crest. A clip without
// samples gives 0, which matters to dc_share and tail_share: both divide by this and need a clip
// that is not silent.
float peak(const eng::AudioClip& clip) {
    float p = 0.0f;
    for (float v : clip.samples())
        p = std::max(p, std::abs(v));
    return p;
}

TEST(SoundBank, ShippedSoundsAllLoadAndAreNeitherSilentNorClipped) {
    // The watch stands ahead of the banks because building them already reads and checks the
    // descriptions.
    test::LogWatch log;
    SoundBank effects("audio/effects", false);
    SoundBank music("audio/music", true);
    for (const char* name : {"FootstepLeft", "FootstepRight", "Jump", "Land", "ButtonClick"}) {
        const eng::AudioClipPtr clip = effects.get(name);
        ASSERT_TRUE(clip) << name;
        // The floor is a tenth of full scale, not zero, so a sound that is there but barely
        // audible fails as well. The ceiling of 1 is full scale, beyond which samples would clip.
        EXPECT_GT(peak(*clip), 0.1f) << name;
        EXPECT_LE(peak(*clip), 1.0f) << name;
    }
    for (const char* name : {"Career", "CareerIntense", "Survival", "SurvivalIntense", "FreeRoam",
                             "FreeRoamIntense", "Menu", "LevelComplete", "LevelFailed",
                             "CareerLowTime", "SurvivalLowTime", "FreeRoamLowTime"}) {
        const eng::AudioClipPtr clip = music.get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(peak(*clip), 0.1f) << name;
        EXPECT_LE(peak(*clip), 1.0f) << name;
    }
    // A track per mode, long enough not to tire in a three-minute level, and its intensity
    // layer exactly as long, so the two stay together loop after loop.
    for (const char* mode : {"Career", "Survival", "FreeRoam"}) {
        EXPECT_GT(music.get(mode)->length(), 50.0f) << mode;
        // Compares frames, not seconds, because even a small difference adds up: a layer one frame
        // longer would be 100 frames late after 100 loops.
        EXPECT_EQ(music.get(mode)->frames(), music.get(std::string(mode) + "Intense")->frames())
            << mode;
    }
    EXPECT_GT(music.get("Menu")->length(), 50.0f);
    // The low time is the last 15 s: a variant heard about once through, not a tick.
    for (const char* mode : {"Career", "Survival", "FreeRoam"})
        EXPECT_GT(music.get(std::string(mode) + "LowTime")->length(), 11.5f) << mode;
    // Asks for no lines at all, not just no errors, so a warning from loading or from any of the
    // lookups above fails the test too.
    EXPECT_TRUE(log.lines().empty());
}

// The mean against the peak: a lopsided wave left uncorrected pushes the speaker off centre and
// eats headroom in the mix.
float dc_share(const eng::AudioClip& clip) {
    // Summed in double: over the many samples of a long track, a float total would lose the small
    // ones to rounding and blur the very offset being measured.
    double sum = 0.0;
    for (float v : clip.samples())
        sum += v;
    // The sign is dropped, so a push either way counts. A mean of 0.002 under a peak of 0.5 gives
    // 0.004, inside the 0.01 the test allows.
    return static_cast<float>(std::abs(sum / static_cast<double>(clip.samples().size()))) /
           peak(clip);
}

// The loudest of the last millisecond against the peak: an effect that stops mid-wave clicks.
float tail_share(const eng::AudioClip& clip) {
    const std::size_t n = clip.samples().size();
    // The rate over 1000 is a millisecond's worth, 44 at 44100. Capping it at n keeps n - tail
    // from wrapping below zero when a clip is shorter than that.
    const std::size_t tail = std::min<std::size_t>(n, clip.sample_rate() / 1000);
    float loudest = 0.0f;
    for (std::size_t i = n - tail; i < n; ++i)
        loudest = std::max(loudest, std::abs(clip.samples()[i]));
    // Taken against the peak so that quiet and loud effects are judged alike: an ending at 0.02 is
    // 0.04 of a 0.5 peak and passes the limit of 0.05, but 0.1 of a 0.2 peak and fails.
    return loudest / peak(clip);
}

TEST(SoundBank, NoSoundCarriesAnOffsetAndEveryEffectEndsOnSilence) {
    SoundBank effects("audio/effects", false);
    SoundBank music("audio/music", true);
    // The names come from the bank itself, so a sound added to the file is checked here without
    // editing the test.
    for (const std::string& name : effects.names()) {
        const eng::AudioClipPtr clip = effects.get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_LT(dc_share(*clip), 0.01f) << name;
        // A loop is exempt because its end runs on into its own start and has no need to fall
        // silent.
        if (!effects.cue(name)->loop) {
            EXPECT_LT(tail_share(*clip), 0.05f) << name;
        }
    }
    for (const std::string& name : music.names())
        EXPECT_LT(dc_share(*music.get(name)), 0.01f) << name;
    // The loops above cannot notice a sound that is missing from the file, so these two are asked
    // for by name.
    for (const char* name : {"CoinPickup", "HealthPickup"})
        EXPECT_TRUE(effects.has(name)) << name << " is described with the others";
}

TEST(SoundBank, ACueVariesByItsPlayFieldsAndAWrongOneIsRefusedByName) {
    test::TempDir assets;
    std::filesystem::create_directories(assets / "audio");
    // Hit and Tyres are valid; each of the others breaks a single rule. Backwards ends its range
    // at 2 after starting at 3, OneEnd gives one number where a pair is needed, and Unlooped
    // follows without being a loop.
    std::ofstream(assets / "audio/effects.json") << R"({"effects": {
        "Hit": {"wave": "noise", "frequency": 500, "play": {"variants": 3, "pitch": 2,
                "volume": 0.2, "priority": 90, "ducks_music": true}},
        "TooHigh": {"wave": "noise", "play": {"pitch": 20}},
        "Unknown": {"wave": "noise", "play": {"echo": 1}},
        "Half": {"wave": "noise", "play": {"variants": 1.5}},
        "Tyres": {"wave": "noise", "sustain": 1, "play": {"loop": true, "follow": {"from": 2,
                  "to": 9, "pitch": [0.8, 1.2], "volume": [0.3, 1], "rise": 0.05}}},
        "Unlooped": {"wave": "noise", "play": {"follow": {"from": 1, "to": 2}}},
        "Backwards": {"wave": "noise", "play": {"loop": true, "follow": {"from": 3, "to": 2}}},
        "OneEnd": {"wave": "noise", "play": {"loop": true, "follow": {"pitch": [1]}}},
        "TooLoud": {"wave": "noise", "play": {"loop": true, "follow": {"volume": [0, 2]}}}
    }})";
    eng::Resources::set_root(assets.path());
    test::LogWatch log;
    SoundBank effects("audio/effects", false);
    // The root can go back already: the bank read its descriptions when it was built, and the cues
    // asked for below come from what it holds.
    eng::Resources::set_root(test::assets_dir());
    // Each refusal must carry both the entry's name and the path of the field within it, so
    // whoever edits the file can find the spot.
    EXPECT_TRUE(log.has(Level::error, {"'TooHigh'", "play.pitch"}));
    EXPECT_TRUE(log.has(Level::error, {"'Unknown'", "play.echo"}));
    EXPECT_TRUE(log.has(Level::error, {"'Half'", "play.variants"}));
    EXPECT_TRUE(log.has(Level::error, {"'Unlooped'", "play.follow: only a loop"}));
    EXPECT_TRUE(log.has(Level::error, {"'Backwards'", "play.follow.to"}));
    EXPECT_TRUE(log.has(Level::error, {"'OneEnd'", "play.follow.pitch"}));
    EXPECT_TRUE(log.has(Level::error, {"'TooLoud'", "play.follow.volume"}));
    const SoundCue* tyres = effects.cue("Tyres");
    // Checks the cue and its follow part together, since the lines below go through both.
    ASSERT_TRUE(tyres && tyres->follow);
    EXPECT_FLOAT_EQ(tyres->follow->from, 2.0f);
    // A pair is read as low, then high: the pitch [0.8, 1.2] puts 1.2 here, and the volume [0.3,
    // 1] puts 0.3 in the low end.
    EXPECT_FLOAT_EQ(tyres->follow->pitch_high, 1.2f);
    EXPECT_FLOAT_EQ(tyres->follow->volume_low, 0.3f);
    EXPECT_FLOAT_EQ(tyres->follow->rise, 0.05f);
    EXPECT_FLOAT_EQ(tyres->follow->fall, LoopFollow{}.fall) << "left out, the default";
    // One wrong play field costs the whole entry; it is not kept with that field at its default.
    EXPECT_FALSE(effects.has("TooHigh"));
    const SoundCue* hit = effects.cue("Hit");
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->variants.size(), 3u);
    // Three variants must be three renderings, not copies of one: the noise differs between them
    // while the length stays equal.
    EXPECT_NE(hit->variants[0]->samples(), hit->variants[1]->samples()) << "other noise";
    EXPECT_EQ(hit->variants[0]->length(), hit->variants[2]->length()) << "the same sound";
    EXPECT_FLOAT_EQ(hit->pitch_spread, 2.0f);
    EXPECT_EQ(hit->priority, 90);
    EXPECT_TRUE(hit->ducks_music);
}

TEST(SoundBank, AMalformedEntryIsRefusedNamingFileAndEntryAndTheOthersStay) {
    test::TempDir assets;
    std::filesystem::create_directories(assets / "audio");
    // One file has a single bad value and the other cannot be parsed, so the test covers losing an
    // entry as well as losing a whole bank.
    std::ofstream(assets / "audio/effects.json") << R"({"effects": {
        "Good": {"wave": "square", "frequency": 300},
        "Bad": {"wave": "square", "decay": -1}
    }})";
    std::ofstream(assets / "audio/music.json") << "{ not json";
    eng::Resources::set_root(assets.path());
    test::LogWatch log;
    SoundBank effects("audio/effects", false);
    SoundBank music("audio/music", true);
    eng::Resources::set_root(test::assets_dir());

    EXPECT_TRUE(log.has(Level::error, {"audio/effects.json", "'Bad'", "decay"}));
    EXPECT_TRUE(log.has(Level::error, {"audio/music.json", "not valid JSON"}));
    // One error for each kind of damage, so Good has logged nothing. This count has to be taken
    // before Bad is asked for below, as that adds a line of its own.
    EXPECT_EQ(log.count(Level::error), 2u);
    EXPECT_TRUE(effects.get("Good"));
    EXPECT_FALSE(effects.get("Bad"));
    // Asked for a second time on purpose: the first request logs the missing sound and this one
    // must stay quiet, which makes 2 + 1 = 3 errors and not 4.
    EXPECT_FALSE(effects.get("Bad"));
    EXPECT_EQ(log.count(Level::error), 3u) << "an unknown sound is reported once";
    EXPECT_TRUE(log.has(Level::error, {"audio/effects.json", "no sound 'Bad'"}));
    // Compares the clip pointers and not the samples, so building an identical clip on each
    // request would fail.
    EXPECT_EQ(effects.get("Good"), effects.get("Good")) << "made once and kept";
}

}  // namespace
