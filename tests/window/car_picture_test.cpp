// The robot folding into its car and the car driving, through the real binary's window with
// play input only; the pictures are kept as transform_robot_to_car.png,
// transform_robot_to_snake.png and car_driving.png.
#include <gtest/gtest.h>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 960, height = 540;

// Deletes any picture left by an earlier run first, so a failed screenshot cannot pass by loading
// the old file.
eng::RgbaImage picture(DrivenWindow& zorva, const std::string& name) {
    const auto path = artifacts_dir() / name;
    std::filesystem::remove(path);
    zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
    return eng::load_png(path);
}

// Holds the key down across one stepped frame so the game can see it pressed. The release is sent
// without a step and is taken up by whatever step the caller makes next.
void press(DrivenWindow& zorva, const char* key) {
    zorva.ok({{"cmd", "input"}, {"key", key}, {"down", true}});
    zorva.ok({{"cmd", "step"}, {"frames", 1}});
    zorva.ok({{"cmd", "input"}, {"key", key}, {"down", false}});
}

TEST(CarWindow, TheRobotFoldsIntoItsCarAndTheCarDrives) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-car", width, height);
    ASSERT_TRUE(zorva.started());
    // The player is chosen before the scene is loaded, so the scene starts with that choice in
    // place.
    zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    const eng::RgbaImage standing = picture(zorva, "transform_standing.png");

    press(zorva, "V");
    zorva.ok({{"cmd", "step"}, {"frames", 40}});
    // Taken 40 frames after the key, partway through the change; another 60 frames pass before the
    // car is driven.
    const eng::RgbaImage folding = picture(zorva, "transform_robot_to_car.png");
    ASSERT_EQ(folding.width, width);
    zorva.ok({{"cmd", "step"}, {"frames", 60}});
    // An axis keeps its value until it is set again, so the car goes on driving through the
    // steering below, and both axes must be zeroed afterwards.
    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    zorva.ok({{"cmd", "step"}, {"frames", 80}});
    zorva.ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 0.6}});
    zorva.ok({{"cmd", "step"}, {"frames", 20}});
    const eng::RgbaImage driving = picture(zorva, "car_driving.png");
    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    zorva.ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 0.0}});
    zorva.ok({{"cmd", "input"}, {"button", "Jump"}, {"down", true}});
    zorva.ok({{"cmd", "step"}, {"frames", 90}});
    zorva.ok({{"cmd", "input"}, {"button", "Jump"}, {"down", false}});

    press(zorva, "V");
    zorva.ok({{"cmd", "step"}, {"frames", 100}});
    press(zorva, "N");
    zorva.ok({{"cmd", "step"}, {"frames", 62}});
    const eng::RgbaImage snaking = picture(zorva, "transform_robot_to_snake.png");
    // The pictures are already in memory, so the game can be closed and its exit code checked
    // before they are compared.
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    // Of 518400 pixels, at least 1 in 100 (5184) must differ here, and 1 in 20 (25920) in the
    // later pairs.
    EXPECT_GT(differing_pixels(standing, folding), width * height / 100);
    EXPECT_GT(differing_pixels(folding, driving), width * height / 20);
    EXPECT_GT(differing_pixels(driving, snaking), width * height / 20);
}

}  // namespace
