// The mixer of a windowed start: silent until the device, opened on another thread, is there.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/audio/pending_device_mixer.hpp"
#include "engine/audio/silent_mixer.hpp"
#include "tests/support/log_watch.hpp"

using namespace eng;

namespace {

// An opener the test releases: with a device (a silent mixer it can look into) or without.
struct HeldOpener {
    // Can be set once: true lets the opening succeed, false makes it fail.
    std::promise<bool> release;
    // Written on the opening thread, so read it after wait() or after the mixer is gone. The mixer
    // owns the device; once that is destroyed the pointer is good for a null check and nothing
    // more.
    SilentMixer* device = nullptr;

    // Call this once per object, since a promise gives out its future a single time. The opener
    // keeps a pointer to this object, which must therefore outlive the mixer; the tests declare it
    // first for that reason.
    PendingDeviceMixer::Opener opener() {
        return [this, gate = std::make_shared<std::shared_future<bool>>(
                          release.get_future().share())](std::string& error) {
            std::unique_ptr<AudioMixerBackend> out;
            // Blocks the opening thread until the test sets the promise.
            if (gate->get()) {
                auto m = std::make_unique<SilentMixer>();
                device = m.get();
                out = std::move(m);
            } else {
                error = "no audio device: none here";
            }
            return out;
        };
    }
};

VoiceParams looping(float volume) {
    VoiceParams p;
    p.loop = true;
    p.volume = volume;
    return p;
}

TEST(PendingDeviceMixer, VoicesStartedBeforeTheDeviceMoveOntoItUnderTheirIds) {
    HeldOpener held;
    PendingDeviceMixer mixer(held.opener());
    auto music = AudioClip::tone("music", 220.0f, 2.0f);
    auto blip = AudioClip::tone("blip", 880.0f, 0.05f);
    const VoiceId song = mixer.play(music, looping(0.4f));
    const VoiceId held_song = mixer.play(music, looping(0.8f));
    const VoiceId short_blip = mixer.play(blip, {});
    mixer.set_paused(held_song, true);
    // Volume and pause are changed before there is a device, and the pause is taken back again.
    // What has to arrive on the device is the final state: half volume, not paused.
    mixer.set_global_pause(true);
    mixer.set_master_volume(0.5f);
    mixer.set_global_pause(false);
    mixer.advance(0.1);  // the blip ends before the device is there
    EXPECT_FALSE(mixer.is_playing(short_blip));
    EXPECT_TRUE(mixer.is_playing(song)) << "plays silently while the device opens";
    EXPECT_FALSE(mixer.has_device());

    held.release.set_value(true);
    // Comes after the release; the other way round it would wait for an opener that is itself
    // waiting for this thread.
    mixer.wait();
    ASSERT_TRUE(mixer.has_device());
    ASSERT_NE(held.device, nullptr);
    EXPECT_EQ(held.device->voice_count(), 2) << "only the voices still sounding move";
    EXPECT_TRUE(mixer.is_playing(song));
    EXPECT_TRUE(mixer.is_playing(held_song));
    EXPECT_FLOAT_EQ(held.device->master_volume(), 0.5f);
    EXPECT_FALSE(held.device->global_pause());
    // The song had already played 0.1 s silently, so a time of 0.25 and not 0.35 shows that it
    // began again at zero.
    mixer.advance(0.25);
    EXPECT_NEAR(mixer.voice_time(song), 0.25f, 1e-5f) << "a moved voice restarts on the device";
    EXPECT_NEAR(mixer.voice_time(held_song), 0.0f, 1e-5f) << "its own pause moved with it";

    mixer.set_volume(song, 0.1f);
    // Calls made with the old ids now act on the device, whose voice count drops from 2 to 1 here
    // and returns to 2 with the later blip.
    mixer.stop(held_song);
    EXPECT_FALSE(mixer.is_playing(held_song));
    EXPECT_EQ(held.device->voice_count(), 1);
    const VoiceId later = mixer.play(blip, {});
    EXPECT_GT(later, short_blip) << "ids keep rising across the move";
    EXPECT_TRUE(mixer.is_playing(later));
    EXPECT_EQ(held.device->voice_count(), 2);
}

TEST(PendingDeviceMixer, NoDeviceIsOneWarningAndTheGameStaysSilent) {
    test::LogWatch log;
    HeldOpener held;
    PendingDeviceMixer mixer(held.opener());
    const VoiceId song = mixer.play(AudioClip::tone("music", 220.0f, 2.0f), looping(1.0f));
    held.release.set_value(false);
    // Nothing calls wait() here; the mixer has to notice the failed opening from its frames. The
    // limit of 20 rounds with 5 ms pauses gives the other thread about 0.1 s and keeps the test
    // from hanging.
    for (int frame = 0; frame < 20 && !mixer.settled(); ++frame) {
        mixer.advance(1.0 / 60.0);
        if (!mixer.settled())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A few more frames, in which a warning given per frame would push the count above one.
    for (int frame = 0; frame < 5; ++frame)
        mixer.advance(1.0 / 60.0);
    ASSERT_TRUE(mixer.settled());
    EXPECT_FALSE(mixer.has_device());
    EXPECT_EQ(log.count(log::Level::warning), 1u);
    EXPECT_EQ(log.count(log::Level::error), 0u);
    EXPECT_TRUE(log.has(log::Level::warning, {"Audio", "none here", "silent"}));
    EXPECT_TRUE(mixer.is_playing(song)) << "the silent state goes on";
}

TEST(PendingDeviceMixer, GoingAwayWhileTheDeviceOpensWaitsForIt) {
    HeldOpener held;
    std::thread releaser;
    {
        // The mixer is destroyed at the end of this scope, about 20 ms before the opener is let
        // go. Its destructor has to wait, or the opening thread would still be using objects that
        // are being torn down.
        PendingDeviceMixer mixer(held.opener());
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            held.release.set_value(true);
        });
    }
    // A thread that is still joinable when destroyed ends the program, so this join cannot be left
    // out.
    releaser.join();
    EXPECT_NE(held.device, nullptr) << "the opening finished before the mixer went";
}

}  // namespace
