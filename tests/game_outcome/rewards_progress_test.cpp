// Reward bands by the time left, and the advance and saving of progress.
#include <gtest/gtest.h>
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/level/zorva_game_controller.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/platform/data_folder.hpp"
#include "tests/game_outcome/outcome_fixture.hpp"
#include "tests/support/log_watch.hpp"

using eng::log::Level;
using test::Mode;
using test::Outcome;

namespace {

// A band with a single coin entry; both bounds are percentages of the time left and both are
// inclusive.
Reward_Data band(int min, int max, int coins) {
    return {min, max, {{RewardTypes::Coins, coins}}};
}

}  // namespace

// The percentage is the time left over the limit: 90 of 120 s is 75, 60 of 120 s is 50. Every band
// that holds it pays, so bands sharing the bound 50 both pay, 50 + 100 = 150, while the earned
// text shows only the last amount, 100. An untimed level scores 100 if a limit is authored on it
// and 0 if none is.
TEST(RewardBands, TimeLeftChoosesTheBandsThatPay) {
    struct Case {
        const char* what;
        int limit;          // seconds; 0 with `untimed_limit` for an untimed level
        int untimed_limit;  // the limit authored on an untimed level
        float left;         // seconds left on a timed level
        std::vector<Reward_Data> bands;
        int paid;  // coins added beyond the pickups, once per paying coin entry
        int paying_entries;
        const char* shown;  // EarnedCoins and RewardText afterwards
    };
    const Case cases[] = {
        {"75 % pays the upper band only",
         120,
         0,
         90.0f,
         {band(0, 49, 50), band(50, 100, 100)},
         100,
         1,
         "100"},
        {"50 % lies in the upper band",
         120,
         0,
         60.0f,
         {band(0, 49, 50), band(50, 100, 100)},
         100,
         1,
         "100"},
        {"50 % on a shared bound pays both",
         120,
         0,
         60.0f,
         {band(0, 50, 50), band(50, 100, 100)},
         150,
         2,
         "100"},
        {"untimed scores 100",
         0,
         180,
         180.0f,
         {band(0, 49, 50), band(50, 100, 100)},
         100,
         1,
         "100"},
        {"untimed with no limit scores 0",
         0,
         0,
         0.0f,
         {band(0, 49, 50), band(50, 100, 100)},
         50,
         1,
         "50"},
        {"no band holds the percentage",
         120,
         0,
         90.0f,
         {band(0, 49, 50), band(80, 100, 100)},
         0,
         0,
         "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Outcome o;
        o.choose(Mode::career, 1);
        SaveData::Instance->Coins = 40;
        AuthoredLevel level = test::level_with_bands(k.limit, k.bands);
        if (k.limit == 0) {
            // The level was built with limit 0 and so is untimed; this writes an authored limit
            // onto it without turning the timer on. 180 becomes 3 minutes and 0 seconds.
            level.Minutes = k.untimed_limit / 60;
            level.Seconds = k.untimed_limit % 60;
        }
        Zorva_GameController& c = o.start({level});
        for (int i = 0; i < 3; ++i)
            GameManager::Instance().pick_inGameCoin();
        if (k.limit > 0)
            c.LevelTime = k.left;  // the clock stopped with this much left
        GameManager::Instance().TaskComplete();
        // The three pickups are added again with every paying coin entry. On the shared bound that
        // gives 40 + 150 + 3 * 2 = 196; with no matching band the pickups are not paid either and
        // the balance stays 40.
        EXPECT_EQ(SaveData::Instance->Coins, 40 + k.paid + 3 * k.paying_entries);
        EXPECT_EQ(c.Game_Elements.EarnedCoins->text, k.shown);
        EXPECT_EQ(c.Game_Elements.RewardText->text, k.shown);
        // The total is written only when something is paid, so without a paying band it reads 0
        // and not the balance of 40.
        EXPECT_EQ(c.Game_Elements.TotalRewardText->text,
                  k.paying_entries ? std::to_string(SaveData::Instance->Coins) : "0");
    }
}

// Both entries of the band are logged with their index, but only the coin entry reaches the
// balance. The reward field keeps the amount of the last entry handled, here 5, even though that
// entry pays nothing.
TEST(RewardBands, EachEntryIsLoggedAndOtherEntriesPayNothing) {
    Outcome o;
    o.choose(Mode::career, 1);
    Reward_Data mixed{0, 100, {{RewardTypes::Coins, 100}, {RewardTypes::Other, 5}}};
    Zorva_GameController& c = o.start({test::level_with_bands(120, {mixed})});
    c.LevelTime = 90.0f;
    test::LogWatch watch;
    GameManager::Instance().TaskComplete();
    EXPECT_TRUE(watch.has(Level::info, {"Reward # 0-> 100 Coins"}));
    EXPECT_TRUE(watch.has(Level::info, {"Reward # 1-> 5 Other"}));
    EXPECT_EQ(SaveData::Instance->Coins, 100);
    EXPECT_EQ(c.TimePerct, 75.0f);
    EXPECT_EQ(c.reward, 5);
}

// Empty bands are reported as an error and pay nothing, yet the level still counts as won: the
// open level goes from 1 to 2 and the result screen follows.
TEST(RewardBands, RewardedLevelWithoutBandsStillCompletesAndAdvances) {
    Outcome o;
    o.choose(Mode::career, 1);
    Zorva_GameController& c = o.start({test::level_with_bands(0, {})});
    test::LogWatch watch;
    GameManager::Instance().TaskComplete();
    EXPECT_TRUE(watch.has(Level::error, {"No rewards have been defined in the inspector !"}));
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_EQ(SaveData::Instance->Level, 2);
    o.game.seconds(c.GameWinDelay + 7.0f + 0.1f);
    EXPECT_TRUE(c.Game_Elements.LevelComplete->active_self());
}

// Progress moves only when the level played is the open one. Survival levels are numbered from 21
// but counted from 1, so level 22 matches an open value of 2 and moves it to 3, while with 4 open
// it is a replay.
TEST(Progress, CompletionAdvancesAndSavesOnlyTheOpenLevel) {
    struct Case {
        const char* what;
        Mode mode;
        int level;
        int open;  // SaveData.Level or LevelSurvival before
        int open_after;
        bool advanced;
    };
    const Case cases[] = {
        {"career, the open level", Mode::career, 5, 5, 6, true},
        {"career, a replay", Mode::career, 3, 6, 6, false},
        {"first-person shares the career counter", Mode::fps, 5, 5, 6, true},
        {"survival, the open level", Mode::survival, 22, 2, 3, true},
        {"survival, a replay", Mode::survival, 22, 4, 4, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Outcome o;
        o.choose(k.mode, k.level);
        const bool survival = k.mode == Mode::survival;
        (survival ? SaveData::Instance->LevelSurvival : SaveData::Instance->Level) = k.open;
        // These are the shipped levels, so the number of tasks to report comes from the controller
        // and not from the table.
        Zorva_GameController& c = o.start();
        test::LogWatch watch;
        for (int i = 0; i < c.totalObjective; ++i)
            GameManager::Instance().TaskComplete();
        // At once, before the win delay and the celebration.
        EXPECT_FALSE(c.CutScene_Celebration->active_self());
        const int open = survival ? SaveData::Instance->LevelSurvival : SaveData::Instance->Level;
        EXPECT_EQ(open, k.open_after);
        // The file holds the open level, advanced or not, and the coins the level paid: a
        // replay is saved for its coins.
        const auto file = o.save_file();
        ASSERT_TRUE(file.has_value());
        const std::string member = survival ? "LevelSurvival" : "Level";
        // The closing quote keeps Level from matching LevelSurvival, and the comma keeps 6 from
        // matching 60.
        EXPECT_NE(file->find("    \"" + member + "\": " + std::to_string(k.open_after) + ","),
                  std::string::npos);
        // Without a payment the file check below would pass on a balance of 0 and prove nothing
        // about the coins.
        EXPECT_GT(SaveData::Instance->Coins, 0);
        EXPECT_NE(file->find("    \"Coins\": " + std::to_string(SaveData::Instance->Coins) + ","),
                  std::string::npos);
        // A survival replay logs its level number. The text 22 is the level of the one such case
        // in the table and has to change with it.
        if (survival && !k.advanced) {
            const auto lines = watch.lines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const eng::log::Line& l) {
                return l.level == Level::info && l.text == "22";
            }));
        }
    }
}

// Mission 1 has the same number as the open career level 1, so progress wrongly shared between the
// modes would show up here as level 2 or as a written file.
TEST(Progress, FreeMissionLossAdvancesNothing) {
    Outcome o;
    Zorva_GameController& c = o.lose_free_mission(test::test_level(2));
    o.game.seconds(c.GameLooseDelay + 0.1f);
    EXPECT_TRUE(c.Game_Elements.LevelFailed->active_self());
    EXPECT_EQ(o.game.event_names().back(), "free_mode_failed");
    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_FALSE(o.save_file());
}
