// Career level 3's gate through the real binary's window and the follow camera, after the robot
// has walked a few seconds towards it: a column of violet light a player reads as "go here", kept
// as finish_point.png.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/support/fighting_driver.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 960, height = 540;

TEST(FinishPointWindow, TheGateIsAColumnOfVioletLightAheadOfTheRobot) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva(fresh_data("data-finish-point"), width, height);
    ASSERT_TRUE(zorva.started());
    zorva.ok({{"cmd", "session_set"},
              {"fields",
               {{"CurrentLevel", 3},
                {"CurrentPlayer", 0},
                {"freeMode", false},
                {"survivalMode", false},
                {"fpsMode", false}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 10}});
    const auto command = [&](const nlohmann::json& cmd) { return zorva.ok(cmd); };
    const auto fields = [&](const std::string& path, const char* component) {
        return command(
            {{"cmd", "get"}, {"path", path}, {"component", component}})["components"][0]["fields"];
    };
    const auto position = [&](const std::string& path) {
        return command({{"cmd", "get"}, {"path", path}})["object"]["position"];
    };
    const std::string robot = fields("Player", "Transformation_Handler")["CurrentPlayer"];
    const std::string camera = fields(robot, "PlayerController")["mainCam"];
    const nlohmann::json gate = position("Levels/Level 3/FinishPoint 1");
    // Walked with the stick and the view drag until the gate is 12 m ahead.
    for (int i = 0; i < 1500; ++i) {
        const double yaw_left = test::drag_view_towards(command, camera, gate, false);
        const nlohmann::json at = position(robot);
        const double metres = std::hypot(gate[0].get<double>() - at[0].get<double>(),
                                         gate[2].get<double>() - at[2].get<double>());
        if (metres < 12.0)
            break;
        command({{"cmd", "input"},
                 {"axis", "Vertical"},
                 {"value", std::abs(yaw_left) < 30.0 ? 1.0 : 0.0}});
        command({{"cmd", "step"}, {"frames", 2}});
    }
    command({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    for (int i = 0; i < 60; ++i) {
        test::drag_view_towards(command, camera, gate, false);
        command({{"cmd", "step"}, {"frames", 2}});
    }
    command({{"cmd", "input"}, {"axis", "Mouse X"}, {"value", 0.0}});
    command({{"cmd", "step"}, {"frames", 10}});
    const eng::RgbaImage img = zorva.picture("finish_point.png");
    ASSERT_EQ(img.width, width);
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();

    // Violet pixels outside the corner map (whose pin is violet too): the column the view faces.
    const int map_x0 = width - static_cast<int>(0.57f * height);
    const int map_y1 = static_cast<int>(0.29f * height);
    int violet = 0;
    long long x_sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (x >= map_x0 && y < map_y1)
                continue;
            const std::uint8_t* p =
                img.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            if (p[0] > 90 && p[1] < 140 && p[2] > 170 && p[2] - p[1] > 80) {
                ++violet;
                x_sum += x;
            }
        }
    ASSERT_GT(violet, 1500) << "no column of violet light";
    EXPECT_NEAR(static_cast<double>(x_sum) / violet, width / 2.0, 80.0) << "not ahead";
}

}  // namespace
