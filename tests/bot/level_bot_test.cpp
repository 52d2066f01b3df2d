// The level bot's sample: a few levels of each mode played through the real binary with play
// input only, each won when played and never when the robot stands still. The whole set is the
// play_levels tool's bench (tools/bot/README.md).
#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"
#include "tools/bot/level_bot.hpp"

namespace {

struct Sample {
    bot::Mode mode;
    int number;
};

class LevelBotSample : public ::testing::TestWithParam<Sample> {
  protected:
    bot::LevelRun run(bool idle, double give_up_after) {
        test::TempDir data;
        test::ZorvaProcess game(
            {"--headless", "--drive", "--seed", "1", "--data-dir", data.path().string()});
        EXPECT_TRUE(game.started());
        return bot::play_level([&](const nlohmann::json& cmd) { return game.command(cmd); },
                               {GetParam().mode, GetParam().number, idle, give_up_after});
    }
};

TEST_P(LevelBotSample, PlayedItIsWonAndStandingStillItIsNot) {
    const bot::LevelRun played = run(false, 600.0);
    // A lost run leaves no time to hold the idle run to.
    ASSERT_EQ(played.result, "won")
        << bot::table_line({GetParam().mode, GetParam().number}, played);
    EXPECT_GT(played.health, 0.0);
    EXPECT_GT(played.coins_paid, 0) << "a won level pays";
    // Standing still for twice what the bot took wins nothing.
    const bot::LevelRun idle = run(true, 2.0 * played.seconds + 15.0);
    EXPECT_NE(idle.result, "won") << bot::table_line({GetParam().mode, GetParam().number, true},
                                                     idle);
    EXPECT_EQ(idle.coins_paid, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBotSample,
                         ::testing::Values(Sample{bot::Mode::career, 4},
                                           Sample{bot::Mode::survival, 21},
                                           Sample{bot::Mode::mission, 1}),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             const char* mode = info.param.mode == bot::Mode::career ? "Career"
                                                : info.param.mode == bot::Mode::survival
                                                    ? "Survival"
                                                    : "Mission";
                             return std::string(mode) + std::to_string(info.param.number);
                         });

}  // namespace
