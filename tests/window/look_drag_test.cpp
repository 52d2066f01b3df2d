// Turning the view with the mouse in the real game's window: a drag with the right button held,
// across half the window's width, turns the robot half round at the default look speed, and the
// pause menu's look speed slider scales it.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/zorva_process.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 800, height = 450;

class LookDragWindow : public ::testing::Test {
  protected:
    std::unique_ptr<test::ZorvaProcess> zorva;

    json ok(const json& cmd) {
        json a = zorva->command(cmd);
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    // A fresh session plays robot 1, of the second model.
    float yaw() {
        return ok(
            {{"cmd", "get"},
             {"path", "Player_robot_components/Robot2"}})["components"][0]["fields"]["rotation"][1];
    }
    // Right button down, four moves right across `pixels`, then up; a moment to settle.
    float turn_by_drag(float pixels) {
        const float before = yaw();
        const float x0 = 200.0f, y = 300.0f;
        ok({{"cmd", "pointer"}, {"x", x0}, {"y", y}, {"action", "down"}, {"button", "right"}});
        for (int i = 1; i <= 4; ++i)
            ok({{"cmd", "pointer"}, {"x", x0 + pixels * i / 4.0f}, {"y", y}, {"action", "move"}});
        ok({{"cmd", "pointer"},
            {"x", x0 + pixels},
            {"y", y},
            {"action", "up"},
            {"button", "right"}});
        ok({{"cmd", "step"}, {"frames", 5}});
        float turned = std::fmod(yaw() - before + 360.0f, 360.0f);
        return turned;
    }
};

TEST_F(LookDragWindow, HalfTheWidthWithTheRightButtonTurnsHalfRound) {
    ZORVA_RUN_IN_XVFB();
    const auto data = artifacts_dir() / "data-look-drag";
    std::filesystem::remove_all(data);
    zorva = std::make_unique<test::ZorvaProcess>(
        std::vector<std::string>{"--drive", "--data-dir", data.string(), "--scene", "GamePlay",
                                 "--width", std::to_string(width), "--height",
                                 std::to_string(height), "--frame-cap", "0", "--no-vsync"});
    ASSERT_TRUE(zorva->started());
    ok({{"cmd", "step"}, {"frames", 30}});
    EXPECT_NEAR(turn_by_drag(width / 2.0f), 180.0f, 2.0f);

    // A slower look, chosen on the pause menu's slider (45 to 540 degrees): a click a tenth of
    // the way along.
    ok({{"cmd", "ads"}, {"online", false}});
    ok({{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}});
    const json r =
        ok({{"cmd", "ui"}, {"under", "Canvas/PauseMenu/LookSlider"}})["elements"][0]["rect"];
    ok({{"cmd", "pointer"},
        {"x", r[0].get<float>() + r[2].get<float>() * 0.1f},
        {"y", r[1].get<float>() + r[3].get<float>() / 2.0f}});
    const float chosen = ok({{"cmd", "prefs"}})["prefs"]["LookSensitivity"];
    EXPECT_NEAR(chosen, 45.0f + 0.1f * 495.0f, 8.0f);
    ok({{"cmd", "key"}, {"key", "Escape"}, {"action", "press"}});
    EXPECT_NEAR(turn_by_drag(width / 2.0f), chosen, 2.0f);
    zorva->close_input();
    EXPECT_EQ(zorva->wait(), 0) << zorva->error_output();
}

}  // namespace
