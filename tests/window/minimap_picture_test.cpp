// The corner map of the gameplay scene through the real binary's window: the player's arrow in
// its middle and a coin's and a health pack's markers where they lie around the robot; kept as
// minimap.png.
#include <gtest/gtest.h>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 960, height = 540;

struct Rgb {
    int r, g, b;
};

Rgb pixel(const eng::RgbaImage& img, int x, int y) {
    const std::uint8_t* p = img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return {p[0], p[1], p[2]};
}

// Pixels of a colour kind inside a box of the picture (top row 0); their mean position.
struct Blob {
    int count = 0;
    float x = 0.0f, y = 0.0f;
};
template <class Pred>
Blob find(const eng::RgbaImage& img, int x0, int y0, int x1, int y1, Pred is) {
    Blob b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (is(pixel(img, x, y))) {
                ++b.count;
                b.x += static_cast<float>(x);
                b.y += static_cast<float>(y);
            }
    if (b.count > 0)
        b.x /= static_cast<float>(b.count), b.y /= static_cast<float>(b.count);
    return b;
}

bool cyan(const Rgb& p) {
    return p.b > 200 && p.g > 170 && p.r < 120;
}
bool gold(const Rgb& p) {
    return p.r > 200 && p.g > 150 && p.b < 80;
}
bool red(const Rgb& p) {
    return p.r > 190 && p.g < 90 && p.b < 90;
}

TEST(MinimapWindow, ThePlayerInTheMiddleAndTwoMarkersWhereTheyLie) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-minimap", width, height);
    ASSERT_TRUE(zorva.started());
    zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 10}});
    // The robot stands at (0, 0, -50) facing +z: the coin 20 m ahead and to the right, the
    // health pack 25 m behind it to the left.
    zorva.ok({{"cmd", "instantiate"}, {"prefab", "coin"}, {"position", {15.0, 0.0, -30.0}}});
    zorva.ok({{"cmd", "instantiate"}, {"prefab", "health"}, {"position", {-20.0, 0.0, -75.0}}});
    zorva.ok({{"cmd", "step"}, {"frames", 3}});
    const auto path = artifacts_dir() / "minimap.png";
    std::filesystem::remove(path);
    zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
    const eng::RgbaImage img = eng::load_png(path);
    ASSERT_EQ(img.width, width) << "no picture at " << path;
    const nlohmann::json map = zorva.ok(
        {{"cmd", "get"}, {"path", "MiniMap"}, {"component", "Minimap"}})["components"][0]["fields"];
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();

    // The map: 0.27 of the height square, 0.3 of the height left of the right edge and below the
    // top by its offset (which keeps it under the banner strip).
    ASSERT_FLOAT_EQ(map["size"].get<float>(), 0.27f);
    ASSERT_FLOAT_EQ(map["offset"][0].get<float>(), 0.3f);
    const int side = static_cast<int>(0.27f * height);
    const int x1 = width - static_cast<int>(0.3f * height), x0 = x1 - side;
    const int y0 = static_cast<int>(map["offset"][1].get<float>() * height), y1 = y0 + side;
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    const float metre = static_cast<float>(side) / 90.0f;

    const Blob player = find(img, x0, y0, x1, y1, cyan);
    EXPECT_GT(player.count, 30) << "the player's arrow";
    EXPECT_NEAR(player.x, cx, 4.0f);
    EXPECT_NEAR(player.y, cy, 4.0f);
    // North up: +x is right, +z is up the picture.
    const Blob coin = find(img, x0, y0, x1, y1, gold);
    EXPECT_GT(coin.count, 10) << "the coin's marker";
    EXPECT_NEAR(coin.x, cx + 15.0f * metre, 4.0f);
    EXPECT_NEAR(coin.y, cy - 20.0f * metre, 4.0f);
    const Blob health = find(img, x0, y0, x1, y1, red);
    EXPECT_GT(health.count, 10) << "the health pack's marker";
    EXPECT_NEAR(health.x, cx - 20.0f * metre, 4.0f);
    EXPECT_NEAR(health.y, cy + 25.0f * metre, 4.0f);
}

}  // namespace
