// The robot's fighting in the real gameplay scene through the binary, with play input only
// (keys, buttons, axes); a dummy enemy that writes down what reaches it stands in as the target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

// Drives the running game with JSON commands and reads the outcome back the same way, without
// touching a game object directly. The fixture starts a career, loads GamePlay and lets it run for
// a moment before each test. Tests then set inputs, advance time by a counted number of frames and
// compare component fields, so the frame counts are part of what is checked. An enemy is known by
// the path that dummy returns; received reads the messages it has recorded, and Target on the
// controller is compared with the same path.
constexpr const char* robot = "Player_robot_components/Robot1";

class CombatDriver : public test::GameplayDriverTest {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so nothing runs against a game
        // that did not start.
        ASSERT_TRUE(zorva.started());
        choose_career(1);
        // Robot 0 plays the first model, "Robot1".
        ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        // Half a hundred frames are not needed here: thirty pass before a test spawns or presses
        // anything, so each begins in a scene that is already running.
        frames(30);
    }
    void frames(int n) { ok({{"cmd", "step"}, {"frames", n}}); }
    // Holds the key for one frame and leaves it up for another, so press and release fall in
    // different frames. A tap therefore costs two frames, which count towards the timings below.
    void tap_key(const char* key) {
        ok({{"cmd", "input"}, {"key", key}, {"down", true}});
        frames(1);
        ok({{"cmd", "input"}, {"key", key}, {"down", false}});
        frames(1);
    }
    // Steps no frame itself, so a caller can change several buttons within the same frame and
    // decides how long they stay down.
    void button(const char* name, bool down) {
        ok({{"cmd", "input"}, {"button", name}, {"down", down}});
    }
    std::string dummy(const json& position) {
        return ok({{"cmd", "instantiate"},
                   {"prefab", "DummyEnemy"},
                   {"position", position}})["object"]["path"];
    }
    // Entries stand in order of arrival and pile up until the list is reset, so comparing the
    // whole list also catches extra or misordered hits.
    std::vector<std::string> received(const std::string& dummy_path) {
        return fields(dummy_path, "DamageRecorder")["received"];
    }
    json object(const std::string& path) { return ok({{"cmd", "get"}, {"path", path}})["object"]; }
};

TEST_F(CombatDriver, AimModeMountsTheCameraShowsCrosshairAndGunAndAShotDamagesTheEnemyAimedAt) {
    // Straight ahead of the shoulder camera, so the aim ray meets it.
    const std::string enemy = dummy({0.75, 0.0, -45.0});
    EXPECT_FALSE(active("RobotControls/CrossHair"));
    tap_key("F");
    frames(3);
    EXPECT_EQ(fields(robot, "PlayerController")["shootingMode"], true);
    EXPECT_TRUE(object(std::string(robot) + "/AimCameraMount/CameraRig")["active"]);
    EXPECT_TRUE(active("RobotControls/CrossHair"));
    EXPECT_TRUE(active(std::string(robot) + "/Hips/Spine/Chest/Gun"));
    EXPECT_FALSE(active("RobotControls/CombatButtons/PunchButton"));
    EXPECT_TRUE(active("RobotControls/CombatButtons/FireBulletButton"));
    // Compared with the controller's own Red field and not a literal, so retuning the colour does
    // not break the test.
    EXPECT_EQ(fields("RobotControls/CrossHair", "Image")["color"],
              fields(robot, "PlayerController")["Red"]);
    EXPECT_EQ(fields(robot, "PlayerController")["Target"], enemy);

    // The fire control (the mouse's or a key's "Fire1") is one shot per press.
    button("Fire1", true);
    // Both names go down together and stay down for three frames. A repeat while held, or a second
    // shot from the other name, would add an entry to the exact list compared below.
    button("FireBullets", true);
    frames(3);
    button("Fire1", false);
    button("FireBullets", false);
    frames(2);
    EXPECT_EQ(received(enemy), std::vector<std::string>{"ReceiveDamage 30"});

    // Turned away, the crosshair is green again and a shot hits nobody.
    ok({{"cmd", "input"}, {"axis", "Mouse X"}, {"value", 20.0}});
    frames(2);
    ok({{"cmd", "input"}, {"axis", "Mouse X"}, {"value", 0.0}});
    // The axis is back at zero first, so the turn has ended and the view can settle before the
    // colour is read.
    frames(30);
    EXPECT_EQ(fields("RobotControls/CrossHair", "Image")["color"],
              fields(robot, "PlayerController")["Green"]);
    button("Fire1", true);
    frames(1);
    button("Fire1", false);
    frames(1);
    // The one entry is still the first shot's; a hit by this second shot would make it two.
    EXPECT_EQ(received(enemy).size(), 1u);

    // Leaving gives the melee control back.
    tap_key("F");
    EXPECT_EQ(fields(robot, "PlayerController")["shootingMode"], false);
    EXPECT_TRUE(active("RobotControls/CombatButtons/PunchButton"));
    EXPECT_FALSE(active("RobotControls/CrossHair"));
    // The rig is looked up under CameraRigHome here but under AimCameraMount while aiming, so this
    // also proves that it moved back to its old parent.
    EXPECT_TRUE(object("CameraRigHome/CameraRig")["active"]);
}

TEST_F(CombatDriver, TheEnergyBallFliesToTheEnemyAndHitsItWithApplyThenReceiveDamage) {
    // Off to the side of the robot's heading: the ball seeks it.
    const std::string enemy = dummy({3.0, 0.0, -38.0});
    tap_key("E");
    EXPECT_EQ(fields(robot, "Animator")["parameters"]["hadookin"], true);
    EXPECT_EQ(fields(robot, "Animator")["state"], "EnergyBall");
    // With the two frames of the tap, 52 have passed here and 72 after the next step, so the throw
    // must fall between those two marks.
    frames(50);  // less than the wind-up: nothing thrown yet
    EXPECT_EQ(fields(robot + std::string("/EnergyBallLauncher"), "WeaponLauncher")["shots_fired"],
              0);
    frames(20);
    EXPECT_EQ(fields(robot + std::string("/EnergyBallLauncher"), "WeaponLauncher")["shots_fired"],
              1);
    EXPECT_EQ(fields(robot, "Animator")["parameters"]["hadookin"], false);
    // Time for the ball to reach the enemy; the throw itself is already counted above.
    frames(90);
    EXPECT_EQ(received(enemy), (std::vector<std::string>{"ApplyDamage", "ReceiveDamage 40"}));
}

TEST_F(CombatDriver, APunchArmsTheFistBoxAndTheEnemyInReachGetsOnePunchDamage) {
    const std::string enemy = dummy({0.0, 0.0, -48.9});
    // A tap of the attack control rolls the attack; tap until it is a punch (not the kick).
    std::string state;
    // Each try runs two frames before the state is read. After twelve tries without a punch the
    // loop gives up, and the assertion below reports the last state seen.
    for (int attempt = 0; attempt < 12; ++attempt) {
        button("FireBullets", true);
        frames(1);
        button("FireBullets", false);
        frames(1);
        state = fields(robot, "Animator")["state"];
        if (state == "Melee1" || state == "Melee2")
            break;
        // Lets an attack that was not a punch run out, so that its hit lands before the list is
        // cleared and not during the next try.
        frames(60);
        ASSERT_TRUE(received(enemy).size() <= 1u);
        // Empties the recorder, or a hit from an earlier kick would spoil the exact one-entry
        // comparison at the end.
        ok({{"cmd", "set"},
            {"path", enemy},
            {"component", "DamageRecorder"},
            {"fields", {{"received", json::array()}}}});
    }
    ASSERT_TRUE(state == "Melee1" || state == "Melee2") << state;
    // Melee1 strikes with the right hand and Melee2 with the left, so the box to inspect depends
    // on which punch was rolled.
    const std::string box =
        std::string(robot) +
        (state == "Melee1"
             ? "/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/HitBox_RightHand"
             : "/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand/HitBox_LeftHand");
    EXPECT_EQ(ok({{"cmd", "get"},
                  {"path", box},
                  {"component", "BoxCollider"}})["components"][0]["enabled"],
              true);
    frames(60);
    EXPECT_EQ(received(enemy), std::vector<std::string>{"PunchDamage"});
    // Both the flag and the collider must be off again, otherwise the fist would go on hurting
    // after the punch.
    EXPECT_EQ(fields(box, "HitBoxDamage")["Attack"], false);
    EXPECT_EQ(ok({{"cmd", "get"},
                  {"path", box},
                  {"component", "BoxCollider"}})["components"][0]["enabled"],
              false);
    EXPECT_EQ(fields(robot, "PlayerController")["Target"], enemy);
}

TEST_F(CombatDriver, WalkingIntoACoinRaisesTheCoinCount) {
    ok({{"cmd", "instantiate"}, {"prefab", "coin"}, {"position", {0.0, 0.0, -46.0}}});
    // Read before walking, because the saved total need not start at zero; only the gain of 10 is
    // checked, while the HUD counts one coin.
    const int coins = ok({{"cmd", "save"}})["save"]["Coins"];
    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.5}});
    frames(150);
    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    frames(20);
    EXPECT_EQ(text("Canvas/HUD/pickedCoins"), "1");
    EXPECT_EQ(ok({{"cmd", "save"}})["save"]["Coins"], coins + 10);
    EXPECT_EQ(ok({{"cmd", "find"}, {"name", "Coin"}})["objects"].size(), 0u);
}

TEST_F(CombatDriver, SixtySevenHitsOfEnemyFireLoseTheCareerLevelWithTheFallThenTheExplosion) {
    for (int i = 0; i < 66; ++i)
        ok({{"cmd", "send"}, {"path", robot}, {"message", "ApplyDamage"}});
    frames(1);
    EXPECT_EQ(ok({{"cmd", "session"}})["session"]["GameStatus"], "");
    EXPECT_TRUE(active(robot));
    ok({{"cmd", "send"}, {"path", robot}, {"message", "ApplyDamage"}});
    frames(1);
    EXPECT_EQ(ok({{"cmd", "session"}})["session"]["GameStatus"], "Loose");
    // The robot falls first; it blows up once the fall has played.
    frames(10);
    EXPECT_TRUE(object(robot)["active"]);
    EXPECT_EQ(fields(robot, "Animator")["state"], "Death");
    EXPECT_EQ(ok({{"cmd", "find"}, {"name", "Explosion"}})["objects"].size(), 0u);
    frames(65);
    EXPECT_FALSE(object(robot)["active"]);
    EXPECT_EQ(ok({{"cmd", "find"}, {"name", "Explosion"}})["objects"].size(), 1u);
    EXPECT_EQ(fields("Canvas/HUD/PlayerHealth", "Image")["fillAmount"], 0.0);
}

TEST_F(CombatDriver, WalkingIntoTheWaterLosesTheLevel) {
    // Turn round in place (the pond lies behind the spawn place), then walk on.
    ok({{"cmd", "input"}, {"axis", "Mouse X"}, {"value", 0.5}});
    // Turns frame by frame until the yaw reaches about 180 degrees; the limit of 240 frames keeps
    // a robot that does not turn from hanging the test.
    for (int i = 0; i < 240 && object(robot)["rotation"][1].get<float>() < 178.0f; ++i)
        frames(1);
    ok({{"cmd", "input"}, {"axis", "Mouse X"}, {"value", 0.0}});
    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    std::string status;
    // Polls every 30 frames, for at most 360, and stops as soon as the session reports any status.
    for (int i = 0; i < 12 && status.empty(); ++i) {
        frames(30);
        status = ok({{"cmd", "session"}})["session"]["GameStatus"];
    }
    EXPECT_EQ(status, "Loose");
    // Ahead of the spawn place is towards larger z, so a z below -62 shows that the robot was lost
    // behind it, where the pond is.
    EXPECT_LT(object(robot)["position"][2].get<float>(), -62.0f);
    // The failed screen names the water, not a destroyed robot.
    EXPECT_EQ(fields("Canvas/LevelFailed/ReasonObject/GameOverText", "Text")["text"],
              "Your robot fell in the water");
}

}  // namespace
