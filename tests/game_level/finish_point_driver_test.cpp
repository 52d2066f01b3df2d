// A career level won by walking: the real binary, play input only (the stick and the view drag),
// the robot walked into the violet column of its level's gate, behind it and in first person.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fighting_driver.hpp"

using nlohmann::json;

namespace {

using test::objectives;

using FinishPointDriver = test::FightingDriverTest;

// Runs the same walk twice in one process, once in the career view and once in first person. Each
// pass sets the session and loads GamePlay again, so the second starts at 0/3 with the gate shown,
// whatever the first left behind.
TEST_F(FinishPointDriver, CareerLevelThreesGateCountsWhenTheRobotWalksIntoItInBothViews) {
    ASSERT_TRUE(zorva.started());
    // First-person mode plays the career levels too.
    for (const bool first_person : {false, true}) {
        SCOPED_TRACE(first_person ? "first person" : "career");
        choose_career(3);
        ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}, {"fpsMode", first_person}}}});
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        step(0.5);
        EXPECT_EQ(text(objectives + "objective_completed"), "0/3");
        EXPECT_EQ(text(objectives + "InstructionText"), "Reach the plaza gate");
        const std::string gate = "Levels/Level 3/FinishPoint 1";
        ASSERT_TRUE(active(gate));
        EXPECT_FALSE(active("Levels/Level 3/FinishPoint 3")) << "only the current point shows";

        const std::string robot = current_form();
        // The camera is read from the robot's own PlayerController instead of being a fixed path,
        // so one walking loop serves both views.
        const std::string camera = fields(robot, "PlayerController")["mainCam"];
        const json there = position(gate);
        // Ends on the first change of the counter, or after 4000 moves so that a blocked robot
        // fails the assertion below instead of hanging. When walk_up_to has no step left to make,
        // two frames still have to run, or game time would stand still and the gate could not
        // report the robot.
        for (int moves = 0; moves < 4000 && text(objectives + "objective_completed") == "0/3";
             ++moves)
            if (!walk_up_to(robot, camera, there, 0.2))
                frames(2);  // standing on its middle
        let_go();
        ASSERT_EQ(text(objectives + "objective_completed"), "1/3")
            << "the robot stands " << ground_distance(position(robot), there) << " m from the gate";
        // Measured on the ground from the gate's middle: a count that came while the robot was
        // still on its way would leave a larger distance here.
        EXPECT_LT(ground_distance(position(robot), there), 2.5) << "counted only inside the gate";
        EXPECT_FALSE(active(gate)) << "the reached gate goes";
        frames(2);
        EXPECT_EQ(text(objectives + "InstructionText"), "Clear the fountain square (3 left)");
    }
}

// Plays all three objectives in their fixed order: gate, three enemies, terrace. The timer runs
// throughout, so the whole route has to fit in the level's time.
TEST_F(FinishPointDriver, TimedCareerLevelThreeIsWonByTheGateThenClearingThePlazaThenTheTerrace) {
    ASSERT_TRUE(zorva.started());
    choose_career(3);
    ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(0.5);
    EXPECT_EQ(text(objectives + "objective_completed"), "0/3");
    const std::string robot = current_form();
    std::string camera = fields(robot, "PlayerController")["mainCam"];
    // Captures by reference, so it uses whichever camera path was assigned last. A failed ASSERT
    // in here leaves the lambda and not the test, and the later checks still run.
    const auto walk_to = [&](const std::string& point, int done) {
        SCOPED_TRACE(point);
        ASSERT_TRUE(active(point));
        const json there = position(point);
        // The point itself is the stop signal: it goes inactive once it has counted.
        for (int moves = 0; moves < 4000 && active(point); ++moves)
            if (!walk_up_to(robot, camera, there, 0.2))
                frames(2);
        let_go();
        EXPECT_EQ(text(objectives + "objective_completed"), std::to_string(done) + "/3");
    };
    walk_to("Levels/Level 3/FinishPoint 1", 1);

    tap_key("F");  // aim
    frames(3);
    // Read again after the aim key, since the view drag has to turn the camera that is in use
    // while the gun is up.
    camera = fields(robot, "PlayerController")["mainCam"];
    for (int n = 1; n <= 3; ++n) {
        const std::string enemy = "Levels/Level 3/Enemy " + std::to_string(n);
        SCOPED_TRACE(enemy);
        // The enemy's position is taken afresh on every pass, because it may have moved since the
        // last one. Fire is pressed only when the robot's aim reports this very enemy, so a shot
        // is not spent on a wall or on another enemy.
        for (int look = 0; look < 3000 && alive(enemy); ++look) {
            json aim = position(enemy);
            aim[1] = aim[1].get<double>() + (n == 3 ? 0.4 : 1.2);  // the snake lies low
            drag_view_towards(camera, aim, true);
            frames(2);
            if (aimed_at(robot) == enemy)
                press("Fire1");
        }
        ASSERT_FALSE(alive(enemy));
        frames(2);
        // The square counts as one objective, once all three are down.
        EXPECT_EQ(text(objectives + "objective_completed"), n < 3 ? "1/3" : "2/3");
        if (n < 3) {
            // After the first enemy the text says 2 left, after the second 1 left. After the third
            // the instruction has moved on to the terrace, which is checked below the loop.
            EXPECT_EQ(text(objectives + "InstructionText"),
                      "Clear the fountain square (" + std::to_string(3 - n) + " left)");
        }
    }
    let_go();
    tap_key("F");  // the gun lowered to walk
    frames(3);
    camera = fields(robot, "PlayerController")["mainCam"];
    EXPECT_EQ(text(objectives + "InstructionText"), "Climb the terrace steps");
    walk_to("Levels/Level 3/FinishPoint 3", 3);
    const std::string left = text("Canvas/HUD/Timer/Timer_txt");
    // Comparing the strings works because the clock is zero-padded to a fixed width: "00:01" sorts
    // after "00:00".
    EXPECT_GT(left, "00:00") << "won in time";
    step(12);
    EXPECT_TRUE(active("Canvas/LevelComplete")) << left << " left";
    EXPECT_GT(ok({{"cmd", "save"}})["save"]["Coins"].get<int>(), 0);
    bool logged = false;
    const json events = ok({{"cmd", "events"}})["events"];
    for (const json& e : events)
        logged = logged || e["name"] == "career_mode_level_3_completed";
    EXPECT_TRUE(logged) << events.dump();
}

}  // namespace
