// Free mode and the first career level's tutorial in the real gameplay scene through the binary,
// with play input only (axes, buttons, keys, clicks).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

// The robot form's object, used to measure its distance from an enemy.
constexpr const char* robot = "Player_robot_components/Robot1";

// Turns play input and state queries into short driver commands. Input is sent as a held state, so
// whatever a test presses or pushes it also has to release, or it would run on into the next step.
class FreeModeDriver : public test::GameplayDriverTest {
  protected:
    // Writes each mode flag, also the false ones, so that no mode is left over from earlier state.
    // The session has to be set before the load, because the scene picks its mode and level from
    // it as it starts. Free roaming is level 0 with freeMode on.
    void start(bool free, int level, bool first_person = false) {
        ASSERT_TRUE(zorva.started());
        ok({{"cmd", "session_set"},
            {"fields",
             {{"freeMode", free},
              {"survivalMode", false},
              {"fpsMode", first_person},
              {"CurrentLevel", level},
              {"CurrentPlayer", 0}}}});
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        step(0.5);
    }
    json session() { return ok({{"cmd", "session"}})["session"]; }
    json position(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    // Uses elements 0 and 2, x and z, so a difference in height does not count: points at (0, 5,
    // 0) and (3, 0, 4) are 5 apart.
    float ground_distance(const std::string& a, const std::string& b) {
        const json p = position(a), q = position(b);
        return std::hypot(p[0].get<float>() - q[0].get<float>(),
                          p[2].get<float>() - q[2].get<float>());
    }
    // The axis keeps this value until the next call, so walk(0.0f) is what stops the robot.
    void walk(float forward) { ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", forward}}); }
    void button(const char* name, bool down) {
        ok({{"cmd", "input"}, {"button", name}, {"down", down}});
    }
    // Game time has to pass both while the key is down and after it is up; without the steps the
    // press and the release could fall between two frames and go unseen. One tap takes 0.1 s.
    void tap_key(const char* key) {
        ok({{"cmd", "input"}, {"key", key}, {"down", true}});
        step(0.05);
        ok({{"cmd", "input"}, {"key", key}, {"down", false}});
        step(0.05);
    }
    // Asks for the panel as well as the message, so that a closed panel means no message is shown.
    bool shown_message(int n) {
        return active("Canvas/TutorialPanel") &&
               active("Canvas/TutorialPanel/Message " + std::to_string(n));
    }
};

}  // namespace

// Follows one mission through its whole round: roaming, the offer, the fight and roaming again.
// The session's CurrentLevel tells the phases apart, going from 0 to 1 at the marker and back to 0
// when the mission is won.
TEST_F(FreeModeDriver, WalkIntoAMarkerAcceptItsMissionWinItByFightingAndRoamAgain) {
    start(true, 0);
    EXPECT_TRUE(active("OpenWorld"));
    EXPECT_TRUE(active("OpenWorld/Mission 1"));
    EXPECT_FALSE(active("Levels/Level 1"));

    // Mission 1's flare stands up the street from the free-roam start.
    walk(1.0f);
    ASSERT_TRUE(within(6.0, [&] { return active("Canvas/MissionBox"); }));
    walk(0.0f);
    EXPECT_NE(text("Canvas/MissionBox/InstructionText").find("STREET BRAWL"), std::string::npos);
    json s = session();
    // Reaching the marker already selects the mission's level, but the open world stays until the
    // offer is accepted. In between, startNow is true; accepting clears it.
    EXPECT_EQ(s["CurrentLevel"], 1);
    EXPECT_EQ(s["startNow"], true);

    EXPECT_FALSE(active("Canvas/HUD/careerMode_objectives_panel")) << "roaming: no objective";
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Canvas/MissionBox/AcceptBtn"}})["clicked"], true);
    step(0.2);
    EXPECT_FALSE(active("Canvas/MissionBox"));
    EXPECT_FALSE(active("OpenWorld"));
    EXPECT_TRUE(active("Levels/Level 1"));
    EXPECT_EQ(session()["startNow"], false);
    EXPECT_EQ(text("Canvas/HUD/careerMode_objectives_panel/InstructionText"),
              "Defeat the enemy robot");
    EXPECT_TRUE(active("Canvas/HUD/careerMode_objectives_panel")) << "the mission's objective";

    // Up to the street thug and punch it until it goes down.
    const std::string enemy = "Levels/Level 1/Enemy 1";
    walk(1.0f);
    // Walks until the enemy is less than 1.8 away on the ground, near enough for a punch, and
    // stops there so the robot does not push past it.
    ASSERT_TRUE(within(8.0, [&] { return ground_distance(enemy, robot) < 1.8f; }));
    walk(0.0f);
    // Held down the whole time, so punches repeat until the level number falls back to 0, which
    // happens when the mission ends.
    button("FireBullets", true);
    ASSERT_TRUE(within(15.0, [&] { return session()["CurrentLevel"] == 0; }));
    button("FireBullets", false);

    // The open world is back with its flags, less the finished mission's marker.
    s = session();
    EXPECT_EQ(s["Objectives"], 0);
    EXPECT_EQ(s["GameStatus"], "");
    EXPECT_EQ(s["startNow"], false);
    EXPECT_TRUE(active("OpenWorld"));
    EXPECT_FALSE(active("OpenWorld/Mission 1"));
    EXPECT_TRUE(active("OpenWorld/Mission 2"));
    EXPECT_EQ(fields("OpenWorld/Mission 2", "MinimapMarker")["shown"], true);
    EXPECT_FALSE(active("Levels/Level 1"));
    EXPECT_FALSE(active("Canvas/HUD/careerMode_objectives_panel"));
    // A mission won from the open world leads back to roaming without the career mode's completion
    // screen.
    EXPECT_FALSE(active("Canvas/LevelComplete"));
}

// Each step has the same rhythm: the message shows, the action is played, the panel closes, and
// the next message comes after a pause. Waiting for the panel to close first matters, since it
// proves that the action was taken before the next one is sent.
TEST_F(FreeModeDriver, TheFirstCareerLevelsTutorialIsCompletedByPlaying) {
    start(false, 1);
    // All eight messages together are a single objective, so this count stays at 1 until the
    // tutorial is over.
    EXPECT_EQ(session()["Objectives"], 1);
    ASSERT_TRUE(shown_message(1));

    walk(1.0f);  // walk
    ASSERT_TRUE(within(3.0, [&] { return !active("Canvas/TutorialPanel"); }));
    walk(0.0f);
    ASSERT_TRUE(within(3.5, [&] { return shown_message(2); }));

    button("Jump", true);  // jump
    step(0.1);
    button("Jump", false);
    ASSERT_TRUE(within(2.0, [&] { return !active("Canvas/TutorialPanel"); }));
    ASSERT_TRUE(within(3.5, [&] { return shown_message(3); }));

    button("FireBullets", true);  // punch
    ASSERT_TRUE(within(2.0, [&] { return !active("Canvas/TutorialPanel"); }));
    button("FireBullets", false);
    ASSERT_TRUE(within(3.5, [&] { return shown_message(4); }));

    // The aim key comes first because FireBullets with the gun down is the punch of the step
    // before.
    tap_key("F");  // aim, then shoot
    button("Fire1", true);
    button("FireBullets", true);
    step(0.1);
    button("Fire1", false);
    button("FireBullets", false);
    ASSERT_TRUE(within(2.0, [&] { return !active("Canvas/TutorialPanel"); }));
    ASSERT_TRUE(within(3.5, [&] { return shown_message(5); }));

    tap_key("F");  // lower the gun, then turn into the car
    tap_key("V");
    ASSERT_TRUE(within(3.0, [&] { return !active("Canvas/TutorialPanel"); }));
    ASSERT_TRUE(within(3.5, [&] { return shown_message(6); }));
    // Back to the robot, into the snake and back again: each once its change has played.
    for (const auto& step : {std::pair{"V", 7}, std::pair{"N", 8}, std::pair{"N", 0}}) {
        // Here step is the pair of key and next message, hiding the fixture's step(). A next of 0
        // marks the last change, after which no message follows.
        const char* key = step.first;
        const int next = step.second;
        SCOPED_TRACE(key);
        tap_key(key);
        ASSERT_TRUE(within(3.0, [&] { return !active("Canvas/TutorialPanel"); }));
        if (next > 0) {
            ASSERT_TRUE(within(3.5, [&] { return shown_message(next); }));
        }
    }
    // The last panel has closed, yet the objective is still open: completion is delayed, and the
    // wait below covers that delay.
    EXPECT_EQ(session()["Objectives"], 1);
    // The tutorial was the level's objective: 3 s after its last step the level is complete.
    ASSERT_TRUE(within(4.0, [&] { return session()["Objectives"] == 0; }));
    EXPECT_TRUE(within(12.0, [&] { return active("Canvas/LevelComplete"); }));
}

// Expects two messages, walking and shooting, where the third-person tutorial has eight. Finishing
// them completes the level's one objective in the same way.
TEST_F(FreeModeDriver, InFirstPersonTheTutorialAsksOnlyForWhatItsControlsCanDo) {
    start(false, 1, true);
    EXPECT_EQ(session()["Objectives"], 1);
    ASSERT_TRUE(shown_message(1));
    EXPECT_NE(text("Canvas/TutorialPanel/Message 1").find("WALK"), std::string::npos);

    walk(1.0f);
    ASSERT_TRUE(within(3.0, [&] { return !active("Canvas/TutorialPanel"); }));
    walk(0.0f);
    ASSERT_TRUE(within(3.5, [&] { return shown_message(2); }));
    EXPECT_NE(text("Canvas/TutorialPanel/Message 2").find("SHOOT"), std::string::npos);
    // Sent with command() and not ok(), because this query is meant to fail: the third message
    // must not exist at all, which is stricter than being hidden.
    EXPECT_EQ(zorva.command({{"cmd", "get"}, {"path", "Canvas/TutorialPanel/Message 3"}})["ok"],
              false)
        << "two steps in first person";

    button("Fire1", true);  // the gun is already up
    button("FireBullets", true);
    step(0.1);
    button("Fire1", false);
    button("FireBullets", false);
    ASSERT_TRUE(within(2.0, [&] { return !active("Canvas/TutorialPanel"); }));
    ASSERT_TRUE(within(4.0, [&] { return session()["Objectives"] == 0; }));
    EXPECT_TRUE(within(12.0, [&] { return active("Canvas/LevelComplete"); }));
}
