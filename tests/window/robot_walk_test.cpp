// The robot walking past a building in the real game's window, driven through the binary, with
// a picture every 40 frames kept as artefacts (robot_walk_<n>.png).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;
constexpr int shots = 4;

struct Rgb {
    int r, g, b;
};

Rgb pixel(const eng::RgbaImage& img, int x, int y) {
    const std::uint8_t* p = img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return {p[0], p[1], p[2]};
}

// The robot's blue armour, lit or shaded (the sky is a lighter, greyer blue).
bool armour(const Rgb& p) {
    return p.b > 120 && p.r < 70 && p.g < 120 && p.b > p.g + 60;
}

// Bounding box of the armour pixels: x0, y0, x1, y1 (top row 0) and their count.
struct Blob {
    int x0 = width, y0 = height, x1 = -1, y1 = -1, count = 0;
};
Blob armour_blob(const eng::RgbaImage& img) {
    Blob b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (armour(pixel(img, x, y))) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                ++b.count;
            }
    return b;
}

int differing_pixels(const eng::RgbaImage& a, const eng::RgbaImage& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb p = pixel(a, x, y), q = pixel(b, x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
        }
    return n;
}

TEST(RobotWalkWindow, TheCameraFollowsTheRobotWalkingPastABuilding) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-robot-walk", width, height);
    ASSERT_TRUE(zorva.started());
    // Robot 0 wears the blue armour.
    zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});

    std::vector<eng::RgbaImage> pictures;
    for (int n = 0; n < shots; ++n) {
        zorva.ok({{"cmd", "step"}, {"frames", 40}});
        const auto path = artifacts_dir() / ("robot_walk_" + std::to_string(n) + ".png");
        std::filesystem::remove(path);
        zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
        pictures.push_back(eng::load_png(path));
        ASSERT_EQ(pictures.back().width, width) << "no picture at " << path;
        ASSERT_EQ(pictures.back().height, height);
    }
    const float z = zorva
                        .ok({{"cmd", "get"},
                             {"path", "Player_robot_components/Robot1"}})["object"]["position"][2]
                        .get<float>();
    EXPECT_GT(z, -42.0f) << "the robot has passed the first building's middle";
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();

    for (int n = 0; n < shots; ++n) {
        SCOPED_TRACE(n);
        // The robot in the middle of every picture, standing in the lower half.
        const Blob robot = armour_blob(pictures[static_cast<std::size_t>(n)]);
        EXPECT_GT(robot.count, 3000);
        const int cx = (robot.x0 + robot.x1) / 2;
        EXPECT_NEAR(cx, width / 2, width / 20);
        EXPECT_GT(robot.y1, height / 2);
        EXPECT_LT(robot.y0, height / 2);
        EXPECT_LT(robot.x1 - robot.x0, width / 4);
        // The world goes by behind it.
        if (n > 0) {
            EXPECT_GT(differing_pixels(pictures[static_cast<std::size_t>(n - 1)],
                                       pictures[static_cast<std::size_t>(n)]),
                      width * height / 20);
        }
    }
}

}  // namespace
