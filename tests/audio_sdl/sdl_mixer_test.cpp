// The SDL2_mixer backend on SDL's dummy audio device (real mixing, no speaker).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sdl/sdl_mixer.hpp"

namespace {

using namespace std::chrono_literals;

// Gives each test a fresh mixer with just two channels, few enough for three sounds to compete for
// them. The beep is short enough to wait for; the 2 s hum outlasts the tests that use it.
struct SdlMixerTest : testing::Test {
    std::unique_ptr<eng::SdlMixer> mixer;
    eng::AudioClipPtr beep = eng::AudioClip::tone("beep", 440.0f, 0.05f);
    eng::AudioClipPtr hum = eng::AudioClip::tone("hum", 110.0f, 2.0f);

    void SetUp() override {
        // SDL reads the driver's name when audio is opened, so this comes before open. It
        // overwrites an existing value, including one left by another test.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        mixer = eng::SdlMixer::open(2, error);
        // A fatal failure in SetUp keeps the test's body from running, so the tests use the mixer
        // without checking it.
        ASSERT_TRUE(mixer) << error;
    }
    // Returns the new voice's id, or 0 if the mixer refused the sound. A lower priority number is
    // more important.
    eng::VoiceId play(const eng::AudioClipPtr& clip, int priority, bool loop = false) {
        eng::VoiceParams p;
        p.priority = priority;
        p.loop = loop;
        return mixer->play(clip, p);
    }
};

TEST_F(SdlMixerTest, OneShotEndsAndLoopKeepsPlayingUntilStopped) {
    const eng::VoiceId shot = play(beep, 128);
    const eng::VoiceId loop = play(beep, 128, true);
    ASSERT_NE(shot, 0u);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(mixer->is_playing(shot));
    // The device plays in real time on its own, so the end of the beep is polled for: up to 200
    // times 10 ms, leaving early once it has ended.
    for (int i = 0; i < 200 && mixer->is_playing(shot); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(mixer->is_playing(shot)) << "a 50 ms one-shot still sounds after 2 s";
    EXPECT_TRUE(mixer->is_playing(loop));
    // Voice time follows advance and not the clock. The wait above has not moved it, and 0.125 s
    // in a clip of 0.05 s wraps twice to 0.025 s.
    mixer->advance(0.125);
    EXPECT_NEAR(mixer->voice_time(loop), 0.025f, 1e-4f) << "looped time wraps at the length";
    mixer->stop(loop);
    EXPECT_FALSE(mixer->is_playing(loop));
    EXPECT_EQ(mixer->voice_count(), 0);
}

TEST_F(SdlMixerTest, FullChannelsGoToTheMoreImportantSound) {
    const eng::VoiceId a = play(hum, 128);
    const eng::VoiceId b = play(hum, 200);
    ASSERT_NE(b, 0u);
    // With 128 and 200 playing, 250 finds nothing less important than itself and gets no channel.
    // The 10 that follows takes the place of the 200.
    EXPECT_EQ(play(hum, 250), 0u) << "less important than everything playing";
    const eng::VoiceId c = play(hum, 10);
    ASSERT_NE(c, 0u);
    EXPECT_FALSE(mixer->is_playing(b)) << "the least important voice gives way";
    EXPECT_TRUE(mixer->is_playing(a));
    EXPECT_TRUE(mixer->is_playing(c));
    EXPECT_EQ(mixer->voice_count(), 2);
}

TEST_F(SdlMixerTest, ConversionOfAReleasedClipIsFreed) {
    auto once = eng::AudioClip::tone("once", 880.0f, 0.5f);
    const eng::VoiceId v = play(once, 128);
    ASSERT_NE(v, 0u);
    mixer->stop(v);
    // The voice is stopped and the test's own reference dropped, so nothing here needs the clip
    // any more. Playing the beep adds a conversion of its own, so a count of 2 would mean that the
    // old one had been kept.
    once.reset();
    ASSERT_NE(play(beep, 128), 0u);
    EXPECT_EQ(mixer->converted_clips(), 1u) << "only the clip still alive stays converted";
}

TEST_F(SdlMixerTest, VolumesAndPausesReachTheDeviceChannels) {
    eng::VoiceParams p;
    p.volume = 0.5f;
    const eng::VoiceId music = mixer->play(hum, p);
    p.ignore_listener_pause = true;
    const eng::VoiceId menu = mixer->play(hum, p);
    // SDL_mixer's channel volume runs from 0 to 128, so 0.5 is 64. The master volume multiplies
    // it: 0.5 x 0.5 gives 32, and 1.0 x 0.5 gives 64 again.
    EXPECT_EQ(mixer->channel_volume(music), 64);
    mixer->set_master_volume(0.5f);
    EXPECT_EQ(mixer->channel_volume(music), 32);
    mixer->set_volume(music, 1.0f);
    EXPECT_EQ(mixer->channel_volume(music), 64);

    mixer->set_global_pause(true);
    EXPECT_TRUE(mixer->channel_paused(music));
    EXPECT_FALSE(mixer->channel_paused(menu)) << "a sound that ignores the pause";
    // The global pause holds the music's time at 0 while the menu sound, which ignores the pause,
    // moves on by the full half second.
    mixer->advance(0.5);
    EXPECT_EQ(mixer->voice_time(music), 0.0f);
    EXPECT_FLOAT_EQ(mixer->voice_time(menu), 0.5f);
    mixer->set_global_pause(false);
    EXPECT_FALSE(mixer->channel_paused(music));
    // A voice's own pause works without the global one, which has just been lifted.
    mixer->set_paused(music, true);
    EXPECT_TRUE(mixer->channel_paused(music));
}

}  // namespace

// A machine whose sound library finds no card: the reason comes back once, and the library's
// own page of configuration errors stays off the console.
TEST(SdlMixerNoDevice, ReasonComesBackAndTheConsoleStaysQuiet) {
    // An empty configuration file defines no sound card, so the library fails in the same way on a
    // machine that has one.
    const auto conf = std::filesystem::temp_directory_path() / "zorva-no-sound-card.conf";
    { std::ofstream(conf) << ""; }
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    const auto err_path = std::filesystem::temp_directory_path() / "zorva-no-sound-card.err";
    // Empties the buffer first, so that earlier output still goes to the console and not into the
    // file.
    std::fflush(stderr);
    // The library writes to descriptor 2 itself, beneath the C++ streams, so the descriptor is
    // what gets redirected. This copy is the way back to the console.
    const int saved = dup(2);
    const int file = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    std::string error;
    auto mixer = eng::SdlMixer::open(2, error);
    // Flushed before the descriptor is restored, or text still in the buffer would miss the file.
    // Restoring comes before the checks, so that their messages reach the console.
    std::fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    ::close(file);
    std::ifstream in(err_path);
    const std::string printed((std::istreambuf_iterator<char>(in)), {});
    // If a device was opened after all, there is no failure to look at.
    if (mixer)
        GTEST_SKIP() << "this machine's sound library found a device anyway";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed, "") << "the sound library wrote to standard error";
    std::filesystem::remove(conf);
    std::filesystem::remove(err_path);
}
