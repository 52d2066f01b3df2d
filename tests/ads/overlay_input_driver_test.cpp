// A full-screen ad over the real gameplay scene, driven headless through the binary: while it is
// up the game reads no input; once it is closed, or its scene unloads, input flows again.
#include <gtest/gtest.h>

#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

class OverlayInputDriver : public test::GameplayDriverTest {
  protected:
    json ads() { return ok({{"cmd", "ads_state"}}); }
    // A fresh session plays robot 1, of the second model.
    float robot_z() {
        return ok(
            {{"cmd", "get"}, {"path", "Player_robot_components/Robot2"}})["object"]["position"][2];
    }
    void press_back() {
        ok({{"cmd", "input"}, {"key", "Escape"}, {"down", true}});
        ok({{"cmd", "step"}, {"frames", 1}});
        ok({{"cmd", "input"}, {"key", "Escape"}, {"down", false}});
        ok({{"cmd", "step"}, {"frames", 1}});
    }
    float time_scale() { return ok({{"cmd", "time"}})["time_scale"]; }
};

}  // namespace

TEST_F(OverlayInputDriver, InputFlowsAgainOnceTheAdClosesOrItsSceneGoes) {
    ASSERT_TRUE(zorva.started());
    // Two pauses in a row, each with its ad.
    ok({{"cmd", "ads"}, {"interstitial_interval", 0}});
    choose_career(1);
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(1.0);  // the interstitial has loaded

    press_back();
    EXPECT_TRUE(active("Canvas/PauseMenu"));
    ASSERT_TRUE(ads()["showing"].is_object());
    EXPECT_TRUE(ads()["input_blocked"]);
    // Under the ad the back key and the menu's buttons reach nothing.
    press_back();
    EXPECT_TRUE(active("Canvas/PauseMenu"));
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Canvas/PauseMenu/ResumeBtn"}})["clicked"], false);

    ok({{"cmd", "ad_close"}});
    EXPECT_FALSE(ads()["input_blocked"]);
    press_back();
    EXPECT_FALSE(active("Canvas/PauseMenu"));
    EXPECT_EQ(time_scale(), 1.0f);
    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    float z = robot_z();
    step(1.0);
    EXPECT_GT(robot_z(), z + 1.0f) << "the robot walks";

    // An ad up when its scene is replaced goes with it.
    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Canvas/HUD/PauseBtn"}})["clicked"], true);
    ASSERT_TRUE(ads()["showing"].is_object());
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    EXPECT_TRUE(ads()["showing"].is_null());
    EXPECT_FALSE(ads()["input_blocked"]);
    step(0.5);
    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    z = robot_z();
    step(1.0);
    EXPECT_GT(robot_z(), z + 1.0f) << "the robot walks in the new scene";
}
