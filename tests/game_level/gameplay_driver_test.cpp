// A career level of the real gameplay scene, started from the session state through the driver
// of the real binary.
#include <gtest/gtest.h>

#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

using GameplayDriver = test::GameplayDriverTest;

using test::objectives;

}  // namespace

// Completes the objectives by calling the demo component instead of playing, which leaves the
// counter, the clock, the events and the save as the things under test. The level is chosen before
// the load, since the controller takes it from the session.
TEST_F(GameplayDriver, CareerLevelFromTheSessionAdvancesWithDemoTasks) {
    choose_career(3);
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});

    json controller = fields("GameController", "Zorva_GameController");
    EXPECT_EQ(controller["currentLevel"], 3);
    EXPECT_EQ(controller["totalObjective"], 3);
    EXPECT_EQ(controller["isTimerEnabled"], true);
    EXPECT_EQ(text(objectives + "objective_completed"), "0/3");
    EXPECT_EQ(text(objectives + "InstructionText"), "Reach the plaza gate");
    EXPECT_EQ(text("Canvas/HUD/Timer/Timer_txt"), "03:39");
    // Exactly two seconds are stepped, so the clock must go from 03:39 to 03:37.
    ok({{"cmd", "step"}, {"seconds", 2}});
    EXPECT_EQ(text("Canvas/HUD/Timer/Timer_txt"), "03:37");

    json session = ok({{"cmd", "session"}})["session"];
    EXPECT_EQ(session["Objectives"], 3);
    EXPECT_EQ(session["Initialized"], true);
    json events = ok({{"cmd", "events"}});
    // The start is the one event so far. That makes 1 the right value for "since" further down,
    // where the query skips it and returns what came later.
    ASSERT_EQ(events["count"], 1);
    EXPECT_EQ(events["events"][0]["name"], "career_mode_level_3_started");
    EXPECT_EQ(events["user_properties"]["career_mode_level_3_started"], "started");

    ok({{"cmd", "call"},
        {"path", "ZorvaDemo"},
        {"component", "ZorvaDemo"},
        {"op", "TaskComplete"}});
    EXPECT_EQ(text(objectives + "objective_completed"), "1/3");
    // Read straight after the call, with no frame in between, so the text does not carry the
    // number of enemies left, which play shows a moment later.
    EXPECT_EQ(text(objectives + "InstructionText"), "Clear the fountain square");
    // Three seconds pass with the timer paused and the clock must still read 03:37. A timer that
    // ran on would show 03:34.
    ok({{"cmd", "call"}, {"path", "ZorvaDemo"}, {"component", "ZorvaDemo"}, {"op", "PauseTimer"}});
    ok({{"cmd", "step"}, {"seconds", 3}});
    EXPECT_EQ(text("Canvas/HUD/Timer/Timer_txt"), "03:37");
    for (int i = 0; i < 2; ++i)
        ok({{"cmd", "call"},
            {"path", "ZorvaDemo"},
            {"component", "ZorvaDemo"},
            {"op", "TaskComplete"}});
    EXPECT_EQ(text(objectives + "objective_completed"), "3/3");

    // Career level 3 is not the open one (Level 1): no progress, nothing saved beyond the start.
    json save = ok({{"cmd", "save"}})["save"];
    EXPECT_EQ(save["Level"], 1);
    EXPECT_GT(save["Coins"].get<int>(), 0);  // the reward band for the time left
    // The completion event is not sent at once with the last task, so time has to pass before the
    // events are read.
    ok({{"cmd", "step"}, {"seconds", 12}});
    events = ok({{"cmd", "events"}, {"since", 1}});
    ASSERT_EQ(events["events"].size(), 1u);
    EXPECT_EQ(events["events"][0]["name"], "career_mode_level_3_completed");
}

// Goes from no save at all, through the new game that loading creates, to an edited record, and
// checks the answer and the file side by side.
TEST_F(GameplayDriver, SaveCommandsShowAndChangeTheRecordAndItsFile) {
    // Before a scene has initialised the session there is no record, so the answer is null and no
    // file exists.
    json none = ok({{"cmd", "save"}});
    EXPECT_TRUE(none["save"].is_null());
    EXPECT_EQ(ok({{"cmd", "save_file"}})["exists"], false);
    ok({{"cmd", "session_set"}, {"fields", {{"CurrentLevel", 1}, {"survivalMode", false}}}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});  // initialises the session: a new game
    json file = ok({{"cmd", "save_file"}});
    ASSERT_EQ(file["exists"], true);
    // The searched text includes the indent, the comma and the line end, so this fixes the file's
    // layout as well as the value.
    EXPECT_NE(file["text"].get<std::string>().find("    \"Coins\": 0,\n"), std::string::npos);

    // With write set the change goes to the file too, in the same command.
    json set = ok({{"cmd", "save_set"}, {"fields", {{"Coins", 500}}}, {"write", true}});
    EXPECT_EQ(set["save"]["Coins"], 500);
    EXPECT_EQ(set["written"], true);
    file = ok({{"cmd", "save_file"}});
    EXPECT_NE(file["text"].get<std::string>().find("    \"Coins\": 500,\n"), std::string::npos);
    // The answer shows the record as written, with the digest the file holds.
    EXPECT_NE(
        file["text"].get<std::string>().find(
            "\"hashOfSaveData\": \"" + set["save"]["hashOfSaveData"].get<std::string>() + "\""),
        std::string::npos);

    // Sent with command(), since ok() is for commands that succeed. Both refusals must name the
    // member: one has a value of the wrong type, the other a name the record does not have.
    json bad = zorva.command({{"cmd", "save_set"}, {"fields", {{"Coins", "many"}}}});
    EXPECT_EQ(bad["ok"], false);
    EXPECT_NE(bad["error"].get<std::string>().find("Coins"), std::string::npos);
    bad = zorva.command({{"cmd", "save_set"}, {"fields", {{"Gold", 1}}}});
    EXPECT_NE(bad["error"].get<std::string>().find("unknown save member 'Gold'"),
              std::string::npos);
    EXPECT_EQ(ok({{"cmd", "save"}})["save"]["Coins"], 500);  // a refused change changes nothing
}
