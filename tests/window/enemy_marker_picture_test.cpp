// An enemy on the gameplay scene's corner map through the real binary's window, with the
// colour-blind-safe palette stored as the player's choice: an orange diamond where the enemy
// stands and no red disc; kept as minimap_safe_palette.png.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 960, height = 540;

TEST(EnemyMarkerWindow, WithTheSafePaletteTheEnemyIsAnOrangeDiamondOnTheMap) {
    ZORVA_RUN_IN_XVFB();
    const std::string data = fresh_data("data-enemy-marker");
    std::filesystem::create_directories(artifacts_dir() / data);
    std::ofstream(artifacts_dir() / data / "prefs.json") << R"({"ColourBlindPalette": {"int": 1}})";
    DrivenWindow zorva(data, width, height);
    ASSERT_TRUE(zorva.started());
    zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 10}});
    // The robot stands at (0, 0, -50) facing +z: the enemy 25 m ahead and 20 m to the right.
    zorva.ok({{"cmd", "instantiate"}, {"prefab", "EnemyRobot"}, {"position", {20.0, 0.0, -25.0}}});
    zorva.ok({{"cmd", "step"}, {"frames", 3}});
    const eng::RgbaImage img = zorva.picture("minimap_safe_palette.png");
    ASSERT_EQ(img.width, width);
    const float below_top =
        zorva.ok({{"cmd", "get"},
                  {"path", "MiniMap"},
                  {"component", "Minimap"}})["components"][0]["fields"]["offset"][1];
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();

    // The map as the corner map test places it: north up, 90 m across.
    const int side = static_cast<int>(0.27f * height);
    const int x1 = width - static_cast<int>(0.3f * height), x0 = x1 - side;
    const int y0 = static_cast<int>(below_top * height), y1 = y0 + side;
    const float metre = static_cast<float>(side) / 90.0f;
    const float ex = (x0 + x1) / 2.0f + 20.0f * metre, ey = (y0 + y1) / 2.0f - 25.0f * metre;
    int orange = 0, red = 0, widest = 0, top = height, bottom = 0;
    for (int y = y0; y < y1; ++y) {
        int across = 0;
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p =
                img.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const bool near = std::abs(x - ex) < 16.0f && std::abs(y - ey) < 16.0f;
            if (p[0] > 190 && p[1] < 90 && p[2] < 90)
                ++red;
            if (near && p[0] > 190 && p[1] > 110 && p[1] < 190 && p[2] < 60) {
                ++orange, ++across;
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        widest = std::max(widest, across);
    }
    EXPECT_GT(orange, 10) << "the enemy's marker where it stands";
    EXPECT_EQ(red, 0) << "a red marker despite the safe palette";
    // A diamond: as tall as it is wide, and covering about half its bounding square (a disc
    // covers more than three quarters of it).
    const int tall = bottom - top + 1;
    EXPECT_NEAR(tall, widest, 2);
    EXPECT_LT(orange, 0.65f * tall * widest);
}

}  // namespace
