// The robot's sounds through the silent mixer: footsteps from the walk and run clips' events and
// the take-off (the landing is the landing shock's).
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "game/player/robot_sounds.hpp"
#include "tests/player/robot_world.hpp"
#include "tests/support/log_watch.hpp"

namespace {

// Sounds started on the robot's own source over `frames`: new one-shots, frame by frame.
int sounds_started(test::RobotWorld& w, int frames) {
    const eng::AudioSource* source = w.robot->get_component<RobotSounds>()->myAudio.get();
    int started = 0;
    int before = source->one_shot_count();
    for (int i = 0; i < frames; ++i) {
        w.frames(1);
        const int now = source->one_shot_count();
        started += std::max(0, now - before);
        before = now;
    }
    return started;
}

TEST(RobotSounds, RunningStepsTwiceACycleAndStandingStillIsQuiet) {
    test::LogWatch log;
    test::RobotWorld w;
    ASSERT_NE(w.robot->get_component<RobotSounds>(), nullptr);
    EXPECT_EQ(sounds_started(w, 60), 0) << "standing still";
    w.input().set_axis("Vertical", 1.0f);
    sounds_started(w, 30);  // up to speed
    // The run cycle is one second long: a left and a right step each.
    const int steps = sounds_started(w, 180);
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 7);
    w.input().set_axis("Vertical", 0.0f);
    sounds_started(w, 60);
    EXPECT_EQ(sounds_started(w, 60), 0) << "stopped again";
    EXPECT_EQ(log.count(eng::log::Level::error), 0u) << "every clip event has its receiver";
}

TEST(RobotSounds, AJumpSoundsAtTakeOffAndTheLandingIsLeftToTheLandingShock) {
    test::RobotWorld w;
    w.frames(30);
    const eng::AudioSource* source = w.robot->get_component<RobotSounds>()->myAudio.get();
    w.input().set_button("Jump", true);
    w.frames(2);
    w.input().set_button("Jump", false);
    EXPECT_EQ(source->one_shot_count(), 1) << "the take-off";
    EXPECT_FALSE(w.character->m_IsGrounded);
    int landed_after = -1;
    for (int i = 0; i < 180 && landed_after < 0; ++i) {
        w.frames(1);
        if (w.character->m_IsGrounded)
            landed_after = i;
    }
    ASSERT_GE(landed_after, 0) << "the robot never came down";
    w.frames(1);
    EXPECT_EQ(source->one_shot_count(), 0) << "the take-off has ended; no second landing sound";
}

TEST(RobotSounds, PlaySoundPlaysAnEffectOfTheBankByName) {
    test::LogWatch log;
    test::RobotWorld w;
    w.robot->send_message("PlaySound", std::string("ButtonClick"), true);
    const eng::AudioSource* source = w.robot->get_component<RobotSounds>()->myAudio.get();
    EXPECT_EQ(source->one_shot_count(), 1);
    w.robot->send_message("PlaySound", std::string("NoSuchSound"), true);
    EXPECT_EQ(source->one_shot_count(), 1);
    EXPECT_TRUE(log.has(eng::log::Level::error, {"no sound 'NoSuchSound'"}));
}

}  // namespace
