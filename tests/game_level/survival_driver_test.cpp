// A survival level of the real gameplay scene played through the driver of the real binary:
// each kill reported as the enemies' death handling reports it, up to the result screen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

using GameplayDriver = test::GameplayDriverTest;

const std::string score_text = "Canvas/HUD/serivivalMode_objects_panel/ScoreText";

}  // namespace

TEST_F(GameplayDriver, SurvivalLevelIsWonByKillsWithTheCounterRisingAndEnemiesArriving) {
    ok({{"cmd", "session_set"},
        {"fields",
         {{"CurrentLevel", 21}, {"freeMode", false}, {"survivalMode", true}, {"fpsMode", false}}}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(0.5);
    EXPECT_EQ(text(score_text), "0/10");
    auto player_position = [&] {
        json forms = fields("Player", "Transformation_Handler");
        const std::string path = forms["CurrentPlayer"];
        return ok({{"cmd", "find"}, {"path", path}})["objects"][0]["position"];
    };
    auto enemies = [&] { return ok({{"cmd", "find"}, {"tag", "Enemy"}})["objects"]; };
    std::set<std::string> seen;
    for (const json& e : enemies())
        seen.insert(e["path"].get<std::string>());
    ASSERT_EQ(seen.size(), 1u);

    for (int kill = 1; kill <= 10; ++kill) {
        SCOPED_TRACE(kill);
        ok({{"cmd", "session_set"}, {"fields", {{"totalScore", 40 * kill}}}});
        ok({{"cmd", "call"},
            {"path", "Enemy_Wave_Spawner"},
            {"component", "Enemy_Wave_Spawner"},
            {"op", "Check_Wave_killed"}});
        step(0.2);
        EXPECT_EQ(text(score_text), std::to_string(kill) + "/10");
        const json now = enemies();
        const json p = player_position();
        int fresh = 0;
        for (const json& e : now) {
            if (!seen.insert(e["path"].get<std::string>()).second)
                continue;
            ++fresh;
            // A new enemy stands on the ring round the player's form where it was placed.
            const double d = std::hypot(e["position"][0].get<double>() - p[0].get<double>(),
                                        e["position"][2].get<double>() - p[2].get<double>());
            EXPECT_GE(d, 69.0) << e.dump();
            EXPECT_LE(d, 161.0) << e.dump();
        }
        EXPECT_EQ(fresh, kill < 10 ? 1 : 0) << "one new enemy per kill below the target";
    }
    ok({{"cmd", "step"}, {"seconds", 12}});
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    const json events = ok({{"cmd", "events"}})["events"];
    bool completed = false;
    for (const json& e : events)
        completed = completed || e["name"] == "survival_mode_level_21_completed";
    EXPECT_TRUE(completed);
}
