/*
 * Plays sources in a World stepped by hand and checks what the audio system makes of them: when
 * clips end, how pause, volume, priority, bus and ducking act on voices, and how WAV bytes are
 * read back. Each test makes its World before any source. Tests that look at single voices hand a
 * SilentMixer to the current AudioSystem, keep a raw pointer to it, and name voices by ids that
 * count up from 1 in the order they started. Sound advances as run_seconds steps frames, so every
 * expected time is a sum of those calls.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/mix_levels.hpp"
#include "engine/audio/silent_mixer.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "tests/support/log_watch.hpp"

using namespace eng;

namespace {

// Rounds to a whole number of 60 Hz frames, so 0.25 s is 15 frames and 0.1 s is 6. Truncating
// instead could lose a frame when the product lands a hair under a whole number.
void run_seconds(World& world, double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0)); i < n; ++i)
        world.frame(1.0 / 60.0);
}

// The batch stays open until the return, so play_on_awake is already false and the clip is in
// place when it closes. The source therefore stays silent until a test plays it.
AudioSource* make_source(const char* name, AudioClipPtr clip = nullptr) {
    Construction batch;
    auto* s = GameObject::create(name)->add_component<AudioSource>();
    s->play_on_awake = false;
    s->clip = std::move(clip);
    return s;
}

TEST(Audio, NonLoopingClipEndsAfterItsLengthAndLoopingGoesOn) {
    World world;
    AudioSource* once = make_source("Once", AudioClip::tone("beep", 440.0f, 0.5f));
    AudioSource* music = make_source("Music", AudioClip::tone("song", 220.0f, 0.5f));
    music->set_loop(true);
    once->play();
    music->play();
    run_seconds(world, 0.25);
    EXPECT_TRUE(once->is_playing());
    EXPECT_NEAR(once->time(), 0.25f, 1e-3f);
    // 0.25 s and 0.3 s make 0.55 s, past the 0.5 s clips: the first has ended, while the looping
    // one has wrapped to 0.05 s.
    run_seconds(world, 0.3);
    EXPECT_FALSE(once->is_playing());
    EXPECT_TRUE(music->is_playing());
    EXPECT_NEAR(music->time(), 0.05f, 1e-3f);
    // Game time frozen (a pause screen) does not stop sound.
    Time::set_time_scale(0.0f);
    run_seconds(world, 0.1);
    EXPECT_NEAR(music->time(), 0.15f, 1e-3f);
}

TEST(Audio, GlobalPauseHoldsEveryVoiceAndResumes) {
    World world;
    AudioSource* src = make_source("Music", AudioClip::tone("song", 220.0f, 1.0f));
    src->play();
    src->play_one_shot(AudioClip::noise("hit", 0.5f));
    run_seconds(world, 0.2);
    AudioListener::set_pause(true);
    EXPECT_TRUE(AudioListener::pause());
    // Two seconds is longer than both the 1 s clip and the 0.5 s one-shot, so either would be over
    // if the pause let time through.
    run_seconds(world, 2.0);
    // Held, not ended.
    EXPECT_TRUE(src->is_playing());
    EXPECT_EQ(src->one_shot_count(), 1);
    EXPECT_NEAR(src->time(), 0.2f, 1e-3f);
    AudioListener::set_pause(false);
    // Counted without the pause, 0.6 s have now played: past the one-shot's 0.5 s, still inside
    // the main clip.
    run_seconds(world, 0.4);
    EXPECT_EQ(src->one_shot_count(), 0);
    EXPECT_NEAR(src->time(), 0.6f, 1e-3f);
}

TEST(Audio, OneShotsOverlapEachOtherAndTheMainClip) {
    World world;
    auto click = AudioClip::tone("click", 1000.0f, 0.3f, Waveform::square);
    AudioSource* src = make_source("SFX", AudioClip::tone("hum", 110.0f, 1.0f));
    src->play();
    src->play_one_shot(click);
    run_seconds(world, 0.1);
    src->play_one_shot(click, 0.5f);
    src->play_one_shot(AudioClip::tone("long", 300.0f, 0.6f));
    EXPECT_EQ(src->one_shot_count(), 3);
    // The main clip has a voice of its own beside the three one-shots.
    EXPECT_EQ(AudioSystem::current().mixer().voice_count(), 4);
    run_seconds(world, 0.25);  // the first click (0.3 s) has ended, the second has not
    EXPECT_EQ(src->one_shot_count(), 2);
    EXPECT_TRUE(src->is_playing());
    // At 0.45 s the second click, started at 0.1 s, has passed its end at 0.4 s. The 0.6 s sound
    // runs until 0.7 s.
    run_seconds(world, 0.1);
    EXPECT_EQ(src->one_shot_count(), 1);
    // Playing the main clip again leaves the one-shots alone; stop ends everything.
    src->play();
    EXPECT_EQ(src->one_shot_count(), 1);
    src->stop();
    EXPECT_EQ(src->one_shot_count(), 0);
    EXPECT_FALSE(src->is_playing());
    EXPECT_EQ(AudioSystem::current().mixer().voice_count(), 0);
}

TEST(Audio, VolumeAndPriorityAreClampedAndReachTheVoices) {
    World world;
    // Two voices are few enough to fill with one source. The system owns the mixer from the next
    // line on, so the raw pointer is good for looking at voices but must not be deleted.
    auto* mixer = new SilentMixer(2);
    AudioSystem::current().set_mixer(std::unique_ptr<AudioMixerBackend>(mixer));
    AudioSource* fx = make_source("FX", AudioClip::tone("a", 440.0f, 1.0f));
    fx->set_volume(3.0f);
    EXPECT_EQ(fx->volume(), 1.0f);
    fx->set_volume(-1.0f);
    EXPECT_EQ(fx->volume(), 0.0f);
    fx->set_priority(999);
    EXPECT_EQ(fx->priority(), 256);
    fx->set_priority(-5);
    EXPECT_EQ(fx->priority(), 0);

    fx->set_priority(128);
    fx->set_volume(0.8f);
    fx->play();
    fx->play_one_shot(fx->clip, 0.5f);
    // Changed after both sounds started: the new volume has to reach running voices and keep the
    // one-shot's own factor. Muting and unmuting must bring back 0.4, not 1.
    fx->set_volume(0.4f);
    fx->set_mute(true);
    fx->set_mute(false);
    EXPECT_EQ(AudioSystem::current().mixer().voice_count(), 2);

    // With both voices taken, a less important sound is refused and a more important one
    // replaces the oldest of the least important.
    AudioSource* ambience = make_source("Ambience", AudioClip::noise("wind", 1.0f));
    // A lower number means more important: 200 loses to the two voices at 128, and the alarm's 10
    // beats them. Of those two the main clip started first, so it is the one that goes.
    ambience->set_priority(200);
    ambience->play();
    EXPECT_FALSE(ambience->is_playing());
    AudioSource* alarm = make_source("Alarm", AudioClip::tone("alarm", 880.0f, 1.0f));
    alarm->set_priority(10);
    alarm->play();
    EXPECT_TRUE(alarm->is_playing());
    EXPECT_FALSE(fx->is_playing());
    EXPECT_EQ(fx->one_shot_count(), 1);
    EXPECT_FLOAT_EQ(mixer->voice_volume(2), 0.2f);  // the one-shot: 0.4 x 0.5
}

// A source's bus, pitch and place reach its voices; a bus's volume changes that bus and no other.
TEST(Audio, BusesPitchAndPlaceReachTheVoicesAndEachBusVolumeOnlyItsOwn) {
    World world;
    auto* mixer = new SilentMixer();
    AudioSystem::current().set_mixer(std::unique_ptr<AudioMixerBackend>(mixer));
    AudioSource* music = make_source("Music", AudioClip::tone("song", 220.0f, 1.0f));
    music->bus = AudioBus::music;
    AudioSource* step = make_source("Step", AudioClip::noise("step", 1.0f));
    step->spatial = true;
    step->transform().set_position({-3.0f, 0.0f, 2.0f});
    AudioSource* click = make_source("Click", AudioClip::tone("click", 1400.0f, 1.0f));
    click->bus = AudioBus::interface;
    music->play();
    step->play_one_shot(step->clip, 0.5f, 1.5f);
    click->play();
    // Ids follow the order of the play calls above, not the order in which the sources were made.
    const VoiceId song = 1, noise = 2, tick = 3;
    ASSERT_NE(mixer->voice_params(noise), nullptr);
    EXPECT_TRUE(mixer->voice_params(noise)->positional);
    EXPECT_EQ(mixer->voice_params(noise)->position, Vector3(-3.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(mixer->voice_params(noise)->pitch, 1.5f);
    EXPECT_FALSE(mixer->voice_params(song)->positional);
    // The voice picks up the new place as frames run, so the move is checked after stepping.
    step->transform().set_position({4.0f, 0.0f, 0.0f});
    run_seconds(world, 0.1);
    EXPECT_EQ(mixer->voice_params(noise)->position, Vector3(4.0f, 0.0f, 0.0f)) << "it follows";
    // 0.1 s at pitch 1.5 is 0.15 s of the clip. If the one-shot were gone, the 0 would fail the
    // check.
    EXPECT_NEAR(step->one_shot_count() ? mixer->voice_time(noise) : 0.0f, 0.15f, 1e-3f)
        << "half as fast again";

    // Expected gains while one bus is at half. Untouched, the gains are 1, 0.5 and 1, because the
    // step was played at 0.5. Its bus was left at the default, which the second case shows to be
    // effects: 0.5 x 0.5 = 0.25.
    struct Case {
        AudioBus bus;
        float song, noise, tick;
    };
    for (const Case& c :
         {Case{AudioBus::music, 0.5f, 0.5f, 1.0f}, Case{AudioBus::effects, 1.0f, 0.25f, 1.0f},
          Case{AudioBus::interface, 1.0f, 0.5f, 0.5f}}) {
        AudioSystem::current().set_bus_volume(c.bus, 0.5f);
        EXPECT_FLOAT_EQ(mixer->voice_gain(song), c.song) << static_cast<int>(c.bus);
        EXPECT_FLOAT_EQ(mixer->voice_gain(noise), c.noise) << static_cast<int>(c.bus);
        EXPECT_FLOAT_EQ(mixer->voice_gain(tick), c.tick) << static_cast<int>(c.bus);
        // Put back to full, or the next case would measure two lowered buses at once.
        AudioSystem::current().set_bus_volume(c.bus, 1.0f);
    }
}

// Music dips while a big effect sounds and comes back once it is over; small effects leave it.
TEST(Audio, MusicDucksUnderABigEffectAndComesBack) {
    World world;
    auto* mixer = new SilentMixer();
    AudioSystem::current().set_mixer(std::unique_ptr<AudioMixerBackend>(mixer));
    // The test runs 3.35 s in all, so a 4 s song still has its voice, id 1, at the last check.
    AudioSource* music = make_source("Music", AudioClip::tone("song", 220.0f, 4.0f));
    music->bus = AudioBus::music;
    music->play();
    AudioSource* steps = make_source("Steps", AudioClip::noise("step", 0.1f));
    AudioSource* blast = make_source("Blast", AudioClip::noise("blast", 0.5f));
    blast->ducks_music = true;
    steps->play();
    run_seconds(world, 0.1);
    EXPECT_FLOAT_EQ(mixer->voice_gain(1), 1.0f) << "a footstep is no reason to duck";
    blast->play();
    // Half of the 0.5 s blast: the dip has to be complete while the effect still sounds.
    run_seconds(world, 0.25);
    EXPECT_NEAR(mixer->voice_gain(1), MixLevels::duck_depth, 0.01f);
    run_seconds(world, 3.0);
    EXPECT_FALSE(blast->is_playing());
    EXPECT_NEAR(mixer->voice_gain(1), 1.0f, 0.01f) << "back up after the blast";
}

TEST(Audio, PlayOnAwakeAndDisablingStops) {
    World world;
    AudioSource* src = nullptr;
    {
        // The clip must be set before this scope closes, because the source starts by itself then;
        // play_on_awake is left at its default.
        Construction batch;
        src = GameObject::create("Music")->add_component<AudioSource>();
        src->clip = AudioClip::tone("song", 220.0f, 2.0f);
    }
    EXPECT_TRUE(src->is_playing());
    src->game_object().set_active(false);
    EXPECT_FALSE(src->is_playing());
    // An inactive object also refuses new one-shots, besides having lost its main voice.
    src->play_one_shot(src->clip);
    EXPECT_EQ(src->one_shot_count(), 0);
}

TEST(AudioClip, WavRoundTripAndDamagedFiles) {
    World world;
    auto tone = AudioClip::tone("t", 440.0f, 0.01f, Waveform::sine, 0.5f, 8000);
    const std::string wav = tone->encode_wav();
    auto back = AudioClip::decode_wav("t.wav", wav);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->sample_rate(), 8000);
    EXPECT_EQ(back->frames(), tone->frames());
    for (std::size_t i = 0; i < tone->frames(); ++i)
        ASSERT_NEAR(back->samples()[i], tone->samples()[i], 1.0f / 16000.0f);
    EXPECT_NEAR(back->length(), 0.01f, 1e-6f);

    test::LogWatch watch;
    EXPECT_EQ(AudioClip::decode_wav("junk.wav", "not a wav"), nullptr);
    // Fifty bytes keep the start of the file, but its data is now shorter than the size it
    // declares.
    std::string cut = wav.substr(0, 50);
    EXPECT_EQ(AudioClip::decode_wav("cut.wav", cut), nullptr);
    EXPECT_TRUE(watch.has(log::Level::error, {"cut.wav", "past the end"}));
    // A rate far too high, one with the top bit set, which is negative if read as a signed 32-bit
    // number, and zero. The bytes go in lowest first, so 0x80000000 puts 0x80 in the last of the
    // four.
    for (std::uint32_t rate : {1u << 30, 0x80000000u, 0u}) {
        std::string odd = wav;
        for (int i = 0; i < 4; ++i)
            odd[24 + i] = static_cast<char>((rate >> (8 * i)) & 0xFF);  // the format's rate
        EXPECT_EQ(AudioClip::decode_wav("rate.wav", odd), nullptr) << rate;
    }
    EXPECT_TRUE(watch.has(log::Level::error, {"rate.wav", "sample rate"}));
}

}  // namespace
