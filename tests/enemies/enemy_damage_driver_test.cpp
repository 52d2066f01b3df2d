// A career level won by fighting in the real gameplay scene through the binary, with play input
// only: aim mode, the view dragged onto each robot, the fire control pressed.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fighting_driver.hpp"

using nlohmann::json;

namespace {

using test::objectives;

// Plays level 2 through the real binary, using the driver for input and for reading the state
// back. Both tests set the session before loading the gameplay scene, since the scene starts from
// it, and then repeat a short cycle of look or walk, strike, run some frames and read the result.
// The first shoots both robots and follows the win through to coins and the completion event. The
// second wrecks a parked car and checks that the level's task stays as it was.
class EnemyDamageDriver : public test::FightingDriverTest {
  protected:
    // Also used right after the killing shot, so the component has to stay readable once its
    // object is inactive.
    float health_of(const std::string& enemy) {
        return fields(enemy, "damage_script_enemy")["health"];
    }
    // The pickup of `tag` nearest `place`, or null.
    json pickup_near(const char* tag, const json& place) {
        // Stays null if nothing carries the tag, which the callers test before reading a position.
        // Of two equally near pickups the first is kept.
        json best;
        double best_d = 1e9;
        const json found = ok({{"cmd", "find"}, {"tag", tag}})["objects"];
        for (const json& p : found) {
            const double d = ground_distance(p["position"], place);
            if (d < best_d) {
                best_d = d;
                best = p;
            }
        }
        return best;
    }
};

TEST_F(EnemyDamageDriver, CareerLevelTwoIsWonByShootingBothRobotsAndPaysCoins) {
    ASSERT_TRUE(zorva.started());
    choose_career(2);
    ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(0.5);
    EXPECT_EQ(text(objectives + "objective_completed"), "0/2");
    EXPECT_EQ(text(objectives + "InstructionText"), "Destroy the sentry on the bridge road");
    const std::string robot = current_form();
    tap_key("F");
    frames(3);
    // Read after the switch to aim mode, so that the view is steered through the camera then in
    // use.
    const std::string camera = fields(robot, "PlayerController")["mainCam"];

    int killed = 0;
    for (const char* name : {"Levels/Level 2/Enemy 1", "Levels/Level 2/Enemy 2"}) {
        SCOPED_TRACE(name);
        const std::string enemy = name;
        int hits = 0;
        json last_place;
        // The cap of 800 looks turns a robot that can't be hit into a failure instead of an
        // endless loop.
        for (int look = 0; look < 800 && alive(enemy); ++look) {
            json chest = position(enemy);
            // Raises the aim point from the robot's position to its chest.
            chest[1] = chest[1].get<double>() + 1.2;
            drag_view_towards(camera, chest, true);
            frames(2);
            // Turning takes several rounds, so no shot is fired until the aim rests on this very
            // robot.
            if (aimed_at(robot) != enemy)
                continue;
            const float before = health_of(enemy);
            // Noted before each shot, as the pickup is later searched for where the robot stood
            // when it was hit last.
            last_place = position(enemy);
            press("Fire1");
            frames(4);
            const float after = health_of(enemy);
            // A shot that misses leaves the health unchanged and isn't counted, so the total of 4
            // covers real hits of 0.25.
            if (after < before) {
                ++hits;
                EXPECT_NEAR(before - after, 0.25f, 1e-4f);
            }
        }
        ASSERT_FALSE(alive(enemy)) << "still standing after " << hits << " hits";
        EXPECT_EQ(hits, 4) << "the hit that empties the bar kills";
        ++killed;
        EXPECT_EQ(text(objectives + "objective_completed"), std::to_string(killed) + "/2");
        // It left a coin or a health pack floating where it fell.
        const json coin = pickup_near("coin", last_place);
        const json pack = pickup_near("health", last_place);
        const bool by_coin = !coin.is_null() && ground_distance(coin["position"], last_place) < 0.5;
        const bool by_pack = !pack.is_null() && ground_distance(pack["position"], last_place) < 0.5;
        // Unequal flags mean exactly one of the two: both kinds near the spot, or neither, would
        // fail.
        EXPECT_TRUE(by_coin != by_pack) << coin.dump() << pack.dump();
        if (killed == 1) {
            EXPECT_EQ(text(objectives + "InstructionText"),
                      "Destroy the robot guarding the bridge");
        }
    }
    let_go();
    // The panel and the payment come some time after the last kill, so the game runs on before
    // they are checked.
    step(12);
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_GT(ok({{"cmd", "save"}})["save"]["Coins"].get<int>(), 0);
    bool completed = false;
    const json events = ok({{"cmd", "events"}})["events"];
    for (const json& e : events)
        completed = completed || e["name"] == "career_mode_level_2_completed";
    EXPECT_TRUE(completed) << events.dump();
}

TEST_F(EnemyDamageDriver, ATrafficCarPunchedToAWreckGoesWholeAndIsNoTaskOfTheLevel) {
    ASSERT_TRUE(zorva.started());
    choose_career(2);
    ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(0.5);
    // The car parked behind the spawn place, end on to the robot walking up.
    const std::string place = "Traffic/Traffic Car 4";
    const std::string car = place + "/Parked/TrafficCar";
    const std::string robot = current_form();
    const std::string camera = fields(robot, "PlayerController")["mainCam"];
    EXPECT_FALSE(active(car + "/HealthBar/Fill")) << "no bar on an unhurt car";
    int punches = 0;
    // The cap ends the test if the robot never gets there. Each pass either walks one move or
    // strikes once.
    for (int move = 0; move < 3000 && alive(car); ++move) {
        // True means the robot is still on its way, so it strikes only within 2.6 m and walks up
        // again if it has drifted off.
        if (walk_up_to(robot, camera, position(car), 2.6))
            continue;
        press("FireBullets");
        ++punches;
        frames(20);
        // Asked only while the car stands, as the last blow takes the bar away with the whole car.
        if (alive(car) && fields(car, "damage_script_enemy")["health"] < 1.0f) {
            EXPECT_TRUE(active(car + "/HealthBar/Fill")) << "the struck car shows its bar";
        }
    }
    let_go();
    ASSERT_FALSE(alive(car)) << punches << " blows";
    EXPECT_GE(punches, 2) << "a car takes more than one blow";
    EXPECT_FALSE(active(place)) << "the whole car goes";
    // A neighbouring car must stay, which shows that only this car's own place was switched off.
    EXPECT_TRUE(active("Traffic/Traffic Car 3"));
    // Gives a kill counted by mistake time to reach the display before the task is read as 0 of 2.
    frames(30);
    EXPECT_EQ(text(objectives + "objective_completed"), "0/2");
    EXPECT_EQ(ok({{"cmd", "session"}})["session"]["Objectives"], 2);
    EXPECT_FALSE(active("Canvas/LevelComplete"));
}

}  // namespace
