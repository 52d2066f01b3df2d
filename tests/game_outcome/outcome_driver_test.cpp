// A timed career level of the real gameplay scene played to its end through the driver of the
// real binary.
#include <gtest/gtest.h>

#include "game/core/scenes.hpp"
#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

class OutcomeDriver : public test::GameplayDriverTest {
  protected:
    float time_scale() { return ok({{"cmd", "time"}})["time_scale"]; }
};

}  // namespace

TEST_F(OutcomeDriver, TimedCareerLevelCompletedPaysSavesAndStandsOnTheResult) {
    ASSERT_TRUE(zorva.started());
    choose_career(3);
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    ok({{"cmd", "save_set"}, {"fields", {{"Level", 3}}}, {"write", true}});
    ASSERT_TRUE(
        ok({{"cmd", "get"},
            {"path", "GameController"},
            {"component", "Zorva_GameController"}})["components"][0]["fields"]["isTimerEnabled"]);
    step(1.0);  // 03:38 left of 03:40

    for (int i = 0; i < 3; ++i)
        ok({{"cmd", "call"},
            {"path", "ZorvaDemo"},
            {"component", "ZorvaDemo"},
            {"op", "TaskComplete"}});
    // Paid from the band of 99 % left and saved with the advanced level before any wait.
    std::string file = ok({{"cmd", "save_file"}})["text"];
    EXPECT_NE(file.find("    \"Level\": 4,\n"), std::string::npos) << file;
    EXPECT_NE(file.find("    \"Coins\": 240,\n"), std::string::npos) << file;

    step(2.1);  // the win delay
    EXPECT_TRUE(active("CutScene_Celebration"));
    EXPECT_FALSE(active("Canvas/HUD"));
    step(7.0);  // the celebration
    EXPECT_FALSE(active("CutScene_Celebration"));
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_EQ(text("Canvas/LevelComplete/EarnedCoins"), "240");
    EXPECT_EQ(text("Canvas/LevelComplete/TotalRewardText"), "240");
    EXPECT_EQ(time_scale(), 1.0f);
    json events = ok({{"cmd", "events"}, {"since", 1}});
    ASSERT_EQ(events["events"].size(), 1u) << events.dump();
    EXPECT_EQ(events["events"][0]["name"], "career_mode_level_3_completed");
    EXPECT_EQ(events["events"][0]["value"], "completed");

    step(2.0);  // the wait before the game stands still
    EXPECT_EQ(time_scale(), 0.0f);
    json ads = ok({{"cmd", "ads_state"}});
    ASSERT_TRUE(ads["showing"].is_object()) << ads.dump();
    EXPECT_EQ(ads["showing"]["kind"], "interstitial");
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    json save = ok({{"cmd", "save"}})["save"];
    EXPECT_EQ(save["Level"], 4);
    EXPECT_EQ(save["Coins"], 240);
}

TEST_F(OutcomeDriver, MenuButtonWithoutTheMenuSceneKeepsTheLevelRunning) {
    ASSERT_TRUE(zorva.started());
    choose_career(1);
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    // A menu scene the build lacks.
    ok({{"cmd", "set"},
        {"path", "GameController"},
        {"field", "PreviousScene"},
        {"value", static_cast<int>(Scenes::GunSelection)}});
    step(1.0);
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Canvas/HUD/ExitBtn"}})["clicked"], true);
    EXPECT_EQ(time_scale(), 0.0f);
    // The pause interstitial covers the screen until it is closed.
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Canvas/GameExit/YesBtn"}})["clicked"], false);
    ok({{"cmd", "ad_close"}});
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Canvas/GameExit/YesBtn"}})["clicked"], true);
    step(0.1);
    EXPECT_EQ(ok({{"cmd", "scene"}})["scene"], "GamePlay");
    EXPECT_FALSE(active("Canvas/LoadingScreen"));
    bool refused = false;
    const json lines = ok({{"cmd", "logs"}})["lines"];
    for (const json& line : lines)
        refused |= line["level"] == "error" &&
                   line["text"].get<std::string>().find("'GunSelection'") != std::string::npos;
    EXPECT_TRUE(refused) << lines.dump();
    // The level was not left: no closing is logged, and the session still names this level.
    const json events = ok({{"cmd", "events"}});
    for (const json& e : events["events"])
        EXPECT_NE(e["name"], "career_mode_closed");
    EXPECT_EQ(ok({{"cmd", "session"}})["session"]["CurrentLevel"], 1);
}
