/*
 * Drives the real-time countdown and the child search of Helper. Each countdown test runs in a
 * fixture with a world, a virtual clock and a text: start ties the countdown to a component,
 * seconds runs frames, and the text and the ended counter show the outcome. While time is left,
 * the text is filled at the start and shows one second less than remains, so a full day reads
 * 23:59:59. The search test uses a small object tree without the clock.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/helper.hpp"
#include "tests/support/log_watch.hpp"

using eng::log::Level;

namespace {

// Does nothing itself; it is the component whose life bounds the countdown.
class RewardScreen : public eng::Behaviour {
    ENG_COMPONENT(RewardScreen)
};

constexpr const char* come_back = "COME BACK IN {0} FOR YOUR NEXT REWARD";

// A world on a virtual clock with a screen object that owns the countdown and a text to fill.
struct CountdownFixture : ::testing::Test {
    eng::World world;
    eng::DateTime now = *eng::DateTime::from_parts(2026, 5, 1, 9, 30, 0);
    RewardScreen* screen = nullptr;
    eng::Text* label = nullptr;
    int ended = 0;

    CountdownFixture() {
        eng::Clock::use_virtual(now);
        eng::GameObject* canvas = eng::create_ui_object("Canvas");
        screen = canvas->add_component<RewardScreen>();
        label = eng::create_ui_object("Timer", canvas)->add_component<eng::Text>();
        label->text = "before";
    }
    // Later tests must not inherit the virtual clock.
    ~CountdownFixture() override { eng::Clock::use_system(); }

    void start(eng::DateTime from, float minutes) {
        Helper::StartRealtimeCountdown(*screen, from, minutes, come_back, label,
                                       [this] { ++ended; });
    }
    // Sixty frames a second, so the countdown is stepped as in a running game and not by one long
    // frame.
    void seconds(int s) {
        for (int i = 0; i < s * 60; ++i)
            world.frame(1.0 / 60.0);
    }
    std::string shown() const { return label->text; }
};

}  // namespace

TEST_F(CountdownFixture, StartedTenSecondsAgoLogsAndShowsTheTimeLeft) {
    test::LogWatch watch;
    start(now.add_seconds(-10), 1440.0f);
    EXPECT_TRUE(watch.has(Level::info, {"86390 total seconds..."}));
    EXPECT_EQ(shown(), "COME BACK IN 23:59:49 FOR YOUR NEXT REWARD");
    seconds(1);
    EXPECT_EQ(shown(), "COME BACK IN 23:59:48 FOR YOUR NEXT REWARD");
    // Frozen game time does not stop it.
    eng::Time::set_time_scale(0.0f);
    seconds(2);
    EXPECT_EQ(shown(), "COME BACK IN 23:59:46 FOR YOUR NEXT REWARD");
    EXPECT_EQ(ended, 0);
}

TEST_F(CountdownFixture, TimeLeftFollowsTheClockAfterTheGameSatInTheBackground) {
    start(now, 1440.0f);
    EXPECT_EQ(shown(), "COME BACK IN 23:59:59 FOR YOUR NEXT REWARD");
    // Two hours, five minutes and a few seconds pass while no frame runs.
    eng::Clock::set(now.add_seconds(2 * 3600 + 5 * 60 + 10));
    // 86400 - 7510 s leaves 21:54:50; the second that runs makes it 21:54:49, and the text shows
    // one less.
    seconds(1);
    EXPECT_EQ(shown(), "COME BACK IN 21:54:48 FOR YOUR NEXT REWARD");
}

TEST_F(CountdownFixture, StartPastTheDurationEndsAtOnceAndLeavesTheText) {
    // Exactly the full day, one second over, and three days: reaching the duration already counts
    // as past it.
    for (int past : {1440 * 60, 1440 * 60 + 1, 3 * 86400}) {
        SCOPED_TRACE(past);
        ended = 0;
        start(now.add_seconds(-past), 1440.0f);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(shown(), "before");
        seconds(2);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(CountdownFixture, CountsDownToZeroThenEndsOnce) {
    // The fraction of a minute is dropped: this is a one-minute countdown.
    start(now, 1.9f);
    EXPECT_EQ(shown(), "COME BACK IN 0:0:59 FOR YOUR NEXT REWARD");
    // 60 s left show as 59, so after 59 s the text is at zero while one second still remains.
    seconds(59);
    EXPECT_EQ(shown(), "COME BACK IN 0:0:0 FOR YOUR NEXT REWARD");
    EXPECT_EQ(ended, 0);
    seconds(1);
    EXPECT_EQ(ended, 1);
    seconds(3);
    EXPECT_EQ(ended, 1);
}

TEST_F(CountdownFixture, DaysAreLeftOutOfTheHours) {
    // 2941 minutes are 2 days, 1 hour and 1 minute; less one second the clock part is 1:0:59.
    start(now, 2 * 1440.0f + 61.0f);
    EXPECT_EQ(shown(), "COME BACK IN 1:0:59 FOR YOUR NEXT REWARD");
}

TEST_F(CountdownFixture, StopsWithItsComponent) {
    start(now, 1.0f);
    eng::destroy(screen);
    seconds(65);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(shown(), "COME BACK IN 0:0:59 FOR YOUR NEXT REWARD");
}

TEST_F(CountdownFixture, GoneTextIsLeftAloneAndTheEndStillComes) {
    start(now, 1.0f);
    // label must not be read after this, so the test looks at ended alone.
    eng::destroy(&label->game_object());
    seconds(61);
    EXPECT_EQ(ended, 1);
}

TEST(HelperFindChild, FindsTheFirstMatchParentFirstThenDepthFirstInactiveIncluded) {
    eng::World world;
    eng::GameObject* root = eng::GameObject::create("Calendar");
    eng::GameObject* day1 = eng::GameObject::create("Day", root);
    eng::GameObject* deep = eng::GameObject::create("Claimed", day1);
    eng::GameObject* day2 = eng::GameObject::create("Day2", root);
    eng::GameObject* later = eng::GameObject::create("Claimed", day2);
    // The first match lies under a switched-off parent and must still win over the active one
    // below Day2.
    day1->set_active(false);

    EXPECT_EQ(Helper::FindChild(root, "Calendar"), root);
    EXPECT_EQ(Helper::FindChild(root, "Claimed"), deep);
    EXPECT_EQ(Helper::FindChild(day2, "Claimed"), later);
    EXPECT_EQ(Helper::FindChild(root, "claimed"), nullptr);
    // Names are compared whole; a path is not taken apart.
    EXPECT_EQ(Helper::FindChild(root, "Day2/Claimed"), nullptr);
    EXPECT_EQ(Helper::FindChild(nullptr, "Day"), nullptr);
}
