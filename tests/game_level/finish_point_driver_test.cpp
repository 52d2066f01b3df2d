// A career level won by walking: the real binary, play input only (the stick and the view drag),
// the robot walked into the violet column of its level's gate.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fighting_driver.hpp"

using nlohmann::json;

namespace {

const std::string objectives = "Canvas/HUD/careerMode_objectives_panel/";

using FinishPointDriver = test::FightingDriverTest;

TEST_F(FinishPointDriver, CareerLevelFourIsWonByWalkingTheRobotIntoItsGate) {
    ASSERT_TRUE(zorva.started());
    choose_career(4);
    ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(0.5);
    EXPECT_EQ(text(objectives + "objective_completed"), "0/1");
    EXPECT_EQ(text(objectives + "InstructionText"), "Reach the harbour gate");
    const std::string gate = "Levels/Level 4/FinishPoint 1";
    ASSERT_TRUE(active(gate));
    const int coins_before = ok({{"cmd", "save"}})["save"]["Coins"];

    const std::string robot = current_form();
    const std::string camera = fields(robot, "PlayerController")["mainCam"];
    const json there = position(gate);
    int moves = 0;
    while (moves < 4000 && text(objectives + "objective_completed") == "0/1") {
        ++moves;
        if (!walk_up_to(robot, camera, there, 0.2))
            frames(2);  // standing on its middle
    }
    let_go();
    ASSERT_EQ(text(objectives + "objective_completed"), "1/1")
        << "the robot stands " << ground_distance(position(robot), there) << " m from the gate";
    EXPECT_LT(ground_distance(position(robot), there), 2.5) << "counted only inside the gate";
    EXPECT_FALSE(active(gate)) << "the reached gate goes";

    step(12);
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_GT(ok({{"cmd", "save"}})["save"]["Coins"].get<int>(), coins_before);
    bool completed = false;
    const json events = ok({{"cmd", "events"}})["events"];
    for (const json& e : events)
        completed = completed || e["name"] == "career_mode_level_4_completed";
    EXPECT_TRUE(completed) << events.dump();
}

}  // namespace
