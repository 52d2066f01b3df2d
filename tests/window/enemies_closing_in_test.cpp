// Three enemies closing in on the robot in the gameplay scene through the real binary's window,
// each under its health bar and on the corner map; kept as enemies_closing_in.png.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;

// Drives one run of the game through JSON commands and checks it in two ways. The positions the
// game reports must show each enemy nearer after a second of play, and a screenshot must hold
// enough bar-red pixels outside the map's corner. Everything asked of the game comes before the
// process is ended; the pixel count then works on the image already in memory.
constexpr int width = 960, height = 540;

// Pixels of the bars' lit red (the map's markers are left out).
int bar_red_pixels(const eng::RgbaImage& img, int map_left, int map_bottom) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Both tests must hold, so only the top right rectangle is skipped; rows count down
            // from the top.
            if (x >= map_left && y < map_bottom)
                continue;
            const std::uint8_t* p =
                img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
            n += p[0] > 200 && p[1] < 80 && p[2] < 80;
        }
    return n;
}

// Ground distance, height ignored, to the fixed point (0, -50), hence the + 50 on z. An enemy at
// (-3.5, 0, -29) gives dx -3.5, dz 21, about 21.3.
float distance_to_robot(const nlohmann::json& enemy) {
    const float dx = enemy[0].get<float>(), dz = enemy[2].get<float>() + 50.0f;
    return std::sqrt(dx * dx + dz * dz);
}

TEST(EnemiesWindow, ThreeEnemiesCloseInOnTheRobot) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-enemies", width, height);
    ASSERT_TRUE(zorva.started());
    zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 10}});
    // The robot stands at (0, 0, -50) facing up the street; the enemies come down it.
    const std::vector<std::pair<const char*, nlohmann::json>> enemies = {
        {"EnemyRobot", {-3.5, 0.0, -29.0}},
        {"EnemyRobot", {3.5, 0.0, -31.0}},
        {"EnemySnake", {-1.5, 0.0, -37.0}}};
    // Kept in the order of `enemies`, so index i pairs a path with its starting place.
    std::vector<std::string> paths;
    for (const auto& [prefab, at] : enemies)
        paths.push_back(zorva.ok({{"cmd", "instantiate"},
                                  {"prefab", prefab},
                                  {"position", at},
                                  {"rotation", {0.0, 180.0, 0.0}}})["object"]["path"]);
    zorva.ok({{"cmd", "step"}, {"seconds", 1.0}});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const nlohmann::json now = zorva.ok({{"cmd", "get"}, {"path", paths[i]}})["object"];
        EXPECT_LT(distance_to_robot(now["position"]), distance_to_robot(enemies[i].second) - 3.0f)
            << "closer than where it stood";
    }
    const auto path = artifacts_dir() / "enemies_closing_in.png";
    // An old picture left here could otherwise pass for this run's.
    std::filesystem::remove(path);
    zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
    const eng::RgbaImage img = eng::load_png(path);
    ASSERT_EQ(img.width, width) << "no picture at " << path;
    const float map_top =
        zorva.ok({{"cmd", "get"},
                  {"path", "MiniMap"},
                  {"component", "Minimap"}})["components"][0]["fields"]["offset"][1];
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    // 0.57 * 540 is 307.8, cut to 307, so the map starts at column 653.
    const int map_left = width - static_cast<int>(0.57f * height);
    const int map_bottom = static_cast<int>((map_top + 0.28f) * height);
    EXPECT_GT(bar_red_pixels(img, map_left, map_bottom), 3 * 40) << "three health bars";
}

}  // namespace
