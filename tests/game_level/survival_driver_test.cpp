// A survival level of the real gameplay scene played through the driver of the real binary with
// play input only: the robot walks up to each wave enemy and punches it until it falls, the
// counter rising with each kill and new enemies arriving on the ring round it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "tests/support/fighting_driver.hpp"

using nlohmann::json;

namespace {

class SurvivalDriver : public test::FightingDriverTest {
  protected:
    std::string robot, camera;
    float health() { return fields("Canvas/HUD/PlayerHealth", "Image")["fillAmount"]; }
};

const std::string score_text = "Canvas/HUD/serivivalMode_objects_panel/ScoreText";
constexpr double punch_reach = 1.6;  // metres between the robot and the enemy's centre

int kills_shown(const std::string& counter) {
    return std::stoi(counter.substr(0, counter.find('/')));
}

}  // namespace

TEST_F(SurvivalDriver, PunchedWaveEnemiesRaiseTheCounterAndBringNewEnemiesOnTheRing) {
    ASSERT_TRUE(zorva.started());
    ok({{"cmd", "session_set"},
        {"fields",
         {{"CurrentLevel", 21},
          {"freeMode", false},
          {"survivalMode", true},
          {"fpsMode", false},
          {"CurrentPlayer", 0}}}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(0.5);
    EXPECT_EQ(text(score_text), "0/10");
    robot = current_form();
    camera = fields(robot, "PlayerController")["mainCam"].get<std::string>();
    auto living_enemies = [&] {
        json out = json::array();
        const json found = ok({{"cmd", "find"}, {"tag", "Enemy"}})["objects"];
        for (const json& e : found)
            if (e["active_in_hierarchy"].get<bool>())
                out.push_back(e);
        return out;
    };
    std::set<std::string> seen;
    for (const json& e : living_enemies())
        seen.insert(e["path"].get<std::string>());
    ASSERT_EQ(seen.size(), 1u);
    // Enemies new since the last look; each stands on the ring round the robot where it was
    // placed (looked for often, so it has not come far yet).
    int fresh = 0;
    auto note_arrivals = [&] {
        const json p = position(robot);
        for (const json& e : living_enemies()) {
            if (!seen.insert(e["path"].get<std::string>()).second)
                continue;
            ++fresh;
            const double d = ground_distance(e["position"], p);
            EXPECT_GE(d, 68.0) << e.dump();
            EXPECT_LE(d, 161.0) << e.dump();
        }
    };
    auto arrivals = [&] {
        note_arrivals();
        return std::exchange(fresh, 0);
    };

    // Three kills by hand; a robot that only punches does not outlast ten waves' fire.
    int shown = 0;
    for (int fight = 0; fight < 6 && shown < 3; ++fight) {
        SCOPED_TRACE(fight);
        // The nearest enemy.
        const json me = position(robot);
        std::string enemy;
        double nearest = 1e9;
        for (const json& e : living_enemies())
            if (const double d = ground_distance(e["position"], me); d < nearest) {
                nearest = d;
                enemy = e["path"];
            }
        ASSERT_FALSE(enemy.empty());
        for (int move = 0; move < 3000 && alive(enemy); ++move) {
            note_arrivals();
            const json there = position(enemy);
            if (walk_up_to(robot, camera, there, punch_reach))
                continue;
            press("FireBullets");
            for (int wait = 0; wait < 4; ++wait) {
                frames(5);
                note_arrivals();
            }
        }
        ASSERT_FALSE(alive(enemy)) << enemy << " " << fields(enemy, "damage_script_enemy").dump()
                                   << " robot's health " << health();
        let_go();
        for (int look = 0; look < 3; ++look) {
            frames(2);
            note_arrivals();
        }
        const int now = kills_shown(text(score_text));
        EXPECT_GT(now, shown) << "the counter rises with the kill";
        EXPECT_EQ(text(score_text), std::to_string(now) + "/10");
        shown = now;
        EXPECT_GE(arrivals(), 1) << "a new enemy comes for a kill below the target";
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(ok({{"cmd", "session"}})["session"]["totalScore"], 3 * 40);
    EXPECT_FALSE(active("Canvas/LevelComplete"));
}
