// The OpenAL backend on a loopback device: the real library mixes into memory at the test's pace,
// so what a player would hear is measured sample by sample, and no time is waited for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/openal/openal_mixer.hpp"

// A machine whose sound library finds no card: the reason comes back once, and the library's
// own page of configuration errors stays off the console. First in the file: the library reads
// its settings once, at its first call in the process.
TEST(OpenAlMixerNoDevice, ReasonComesBackAndTheConsoleStaysQuiet) {
    const auto conf = std::filesystem::temp_directory_path() / "zorva-no-sound-card.conf";
    { std::ofstream(conf) << ""; }
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    const auto err_path = std::filesystem::temp_directory_path() / "zorva-no-sound-card.err";
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    std::string error;
    auto opener = eng::OpenAlMixer::opener(2);
    auto mixer = opener(error);
    std::fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    ::close(file);
    std::ifstream in(err_path);
    const std::string printed((std::istreambuf_iterator<char>(in)), {});
    if (mixer)
        GTEST_SKIP() << "this machine's sound library found a device anyway";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed, "") << "the sound library wrote to standard error";
    std::filesystem::remove(conf);
    std::filesystem::remove(err_path);
    unsetenv("ALSOFT_DRIVERS");
    unsetenv("ALSA_CONFIG_PATH");
}

namespace {

using eng::AudioBus;
using eng::Vector3;
using eng::VoiceParams;

constexpr int rate = 44100;

struct Mix {
    std::vector<float> samples;  // interleaved left, right
    float peak() const {
        float p = 0.0f;
        for (float v : samples)
            p = std::max(p, std::abs(v));
        return p;
    }
    float rms(int channel) const {
        double sum = 0.0;
        for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += 2)
            sum += static_cast<double>(samples[i]) * samples[i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() / 2)));
    }
};

struct OpenAlMixerTest : testing::Test {
    std::unique_ptr<eng::OpenAlMixer> mixer;
    eng::AudioClipPtr beep = eng::AudioClip::tone("beep", 440.0f, 0.05f);
    eng::AudioClipPtr hum = eng::AudioClip::tone("hum", 220.0f, 2.0f, eng::Waveform::sine, 0.5f);

    void open(int voices) {
        std::string error;
        mixer.reset();
        mixer = eng::OpenAlMixer::open_loopback(voices, rate, error);
        ASSERT_TRUE(mixer) << error;
    }
    void SetUp() override { open(2); }
    eng::VoiceId play(const eng::AudioClipPtr& clip, int priority, bool loop = false) {
        VoiceParams p;
        p.priority = priority;
        p.loop = loop;
        return mixer->play(clip, p);
    }
    // The next `seconds` of the mix, and the mixer's frame advanced by as much.
    Mix listen(double seconds) {
        Mix m;
        const int frames = static_cast<int>(seconds * rate);
        m.samples.resize(static_cast<std::size_t>(frames) * 2);
        mixer->render(m.samples.data(), frames);
        mixer->advance(seconds);
        return m;
    }
};

TEST_F(OpenAlMixerTest, OneShotEndsAndLoopKeepsPlayingUntilStopped) {
    const eng::VoiceId shot = play(beep, 128);
    const eng::VoiceId loop = play(beep, 128, true);
    ASSERT_NE(shot, 0u);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(mixer->is_playing(shot));
    listen(0.125);
    EXPECT_FALSE(mixer->is_playing(shot)) << "a 50 ms one-shot still sounds after 125 ms";
    EXPECT_TRUE(mixer->is_playing(loop));
    EXPECT_NEAR(mixer->voice_time(loop), 0.025f, 2e-3f) << "looped time wraps at the length";
    mixer->stop(loop);
    EXPECT_FALSE(mixer->is_playing(loop));
    EXPECT_EQ(mixer->voice_count(), 0);
    listen(0.01);  // a stopped voice fades out over a few milliseconds, so it does not click
    EXPECT_EQ(listen(0.05).peak(), 0.0f) << "silence once everything stopped";
}

TEST_F(OpenAlMixerTest, FullVoicesGoToTheMoreImportantSound) {
    const eng::VoiceId a = play(hum, 128);
    const eng::VoiceId b = play(hum, 200);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(play(hum, 250), 0u) << "less important than everything playing";
    const eng::VoiceId c = play(hum, 10);
    ASSERT_NE(c, 0u);
    EXPECT_FALSE(mixer->is_playing(b)) << "the least important voice gives way";
    EXPECT_TRUE(mixer->is_playing(a));
    EXPECT_TRUE(mixer->is_playing(c));
    EXPECT_EQ(mixer->voice_count(), 2);
}

TEST_F(OpenAlMixerTest, UploadOfAReleasedClipIsFreed) {
    auto once = eng::AudioClip::tone("once", 880.0f, 0.5f);
    const eng::VoiceId v = play(once, 128);
    ASSERT_NE(v, 0u);
    mixer->stop(v);
    once.reset();
    ASSERT_NE(play(beep, 128), 0u);
    EXPECT_EQ(mixer->uploaded_clips(), 1u) << "only the clip still alive stays uploaded";
}

TEST_F(OpenAlMixerTest, VolumesBusesAndPausesReachTheDevice) {
    VoiceParams p;
    p.volume = 0.5f;
    p.loop = true;
    p.bus = AudioBus::music;
    const eng::VoiceId music = mixer->play(hum, p);
    p.bus = AudioBus::interface;
    p.ignore_listener_pause = true;
    const eng::VoiceId menu = mixer->play(hum, p);
    EXPECT_FLOAT_EQ(mixer->voice_gain(music), 0.5f);
    mixer->set_master_volume(0.5f);
    EXPECT_FLOAT_EQ(mixer->voice_gain(music), 0.25f);
    mixer->set_volume(music, 1.0f);
    EXPECT_FLOAT_EQ(mixer->voice_gain(music), 0.5f);
    mixer->set_bus_volume(AudioBus::music, 0.5f);
    EXPECT_FLOAT_EQ(mixer->voice_gain(music), 0.25f);
    EXPECT_FLOAT_EQ(mixer->voice_gain(menu), 0.25f) << "the music's bus leaves the interface";

    mixer->set_global_pause(true);
    EXPECT_TRUE(mixer->voice_paused(music));
    EXPECT_FALSE(mixer->voice_paused(menu)) << "a sound that ignores the pause";
    listen(0.5);
    EXPECT_EQ(mixer->voice_time(music), 0.0f);
    EXPECT_NEAR(mixer->voice_time(menu), 0.5f, 2e-3f);
    mixer->set_global_pause(false);
    EXPECT_FALSE(mixer->voice_paused(music));
    mixer->set_paused(music, true);
    EXPECT_TRUE(mixer->voice_paused(music));
}

// Thirty-two voices of full-scale noise at once, each at full volume: without the limiter the
// sum would reach many times full scale.
TEST_F(OpenAlMixerTest, ThirtyTwoLoudVoicesStayWithinFullScale) {
    open(32);
    VoiceParams p;
    p.loop = true;
    for (int i = 0; i < 32; ++i) {
        auto roar = eng::AudioClip::noise("roar" + std::to_string(i), 0.5f,
                                          static_cast<std::uint64_t>(i + 1), 1.0f);
        // The same noise on every voice adds up in phase: the worst case.
        ASSERT_NE(mixer->play(i % 2 == 0 ? roar
                                         : eng::AudioClip::tone("square", 110.0f, 0.5f,
                                                                eng::Waveform::square, 1.0f),
                              p),
                  0u);
    }
    EXPECT_EQ(mixer->voice_count(), 32);
    const Mix m = listen(1.0);
    // The limiter's ceiling is full scale itself, which float rounding may touch.
    EXPECT_LE(m.peak(), 1.0f + 1e-6f);
    EXPECT_GT(m.rms(0), 0.3f) << "held within full scale, not silenced";
}

// The listener at the origin looking along +z, as a camera would; a hum to its left.
TEST_F(OpenAlMixerTest, ASoundToTheLeftPansLeftAndFallsOffWithDistance) {
    VoiceParams p;
    p.loop = true;
    p.positional = true;
    mixer->set_listener(Vector3(0.0f), {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    p.position = {-6.0f, 0.0f, 0.0f};
    const eng::VoiceId near_left = mixer->play(hum, p);
    const Mix left = listen(0.25);
    EXPECT_GT(left.rms(0), 2.0f * left.rms(1)) << "louder in the left ear";

    mixer->set_position(near_left, {-24.0f, 0.0f, 0.0f});
    const Mix far = listen(0.25);
    EXPECT_LT(far.rms(0), 0.4f * left.rms(0)) << "four times as far, much quieter";
    EXPECT_GT(far.rms(0), 0.0f);

    // The camera turned round: the same place is now on the right.
    mixer->set_listener(Vector3(0.0f), {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
    const Mix turned = listen(0.25);
    EXPECT_GT(turned.rms(1), 2.0f * turned.rms(0));

    // A flat voice (music) sits in the middle wherever the listener is.
    mixer->stop(near_left);
    p.positional = false;
    mixer->play(hum, p);
    const Mix flat = listen(0.25);
    EXPECT_NEAR(flat.rms(0), flat.rms(1), 0.01f * flat.rms(0));
}

TEST_F(OpenAlMixerTest, PitchChangesTheRateTheClipPlaysAt) {
    VoiceParams p;
    p.pitch = 2.0f;
    const eng::VoiceId fast = mixer->play(beep, p);
    listen(0.03);
    EXPECT_FALSE(mixer->is_playing(fast)) << "a 50 ms clip an octave up lasts 25 ms";
}

}  // namespace
