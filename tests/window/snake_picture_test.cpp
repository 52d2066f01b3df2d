// The snake crawling up the street in the real binary's window with play input only, its body
// bent along the turn it took and slithering, then rearing to fire; the pictures are kept as
// snake_crawling.png and snake_rearing.png.
#include <gtest/gtest.h>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 960, height = 540;

TEST(SnakeWindow, TheSnakeCrawlsUpTheStreetBendingAlongItsTurn) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-snake", width, height);
    ASSERT_TRUE(zorva.started());
    zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    zorva.ok({{"cmd", "input"}, {"button", "Snake"}, {"down", true}});
    zorva.ok({{"cmd", "step"}, {"frames", 1}});
    zorva.ok({{"cmd", "input"}, {"button", "Snake"}, {"down", false}});
    zorva.ok({{"cmd", "step"}, {"frames", 100}});
    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    zorva.ok({{"cmd", "step"}, {"frames", 50}});
    zorva.ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 0.7}});
    zorva.ok({{"cmd", "step"}, {"frames", 25}});
    zorva.ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 0.0}});
    zorva.ok({{"cmd", "step"}, {"frames", 12}});

    const auto path = artifacts_dir() / "snake_crawling.png";
    std::filesystem::remove(path);
    zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
    const nlohmann::json moving = zorva.ok({{"cmd", "get"},
                                            {"path", "Player_Snake_components/Snake"},
                                            {"component", "Animator"}})["components"][0]["fields"];
    EXPECT_EQ(moving["parameters"]["IsMoving"], true);
    // Seen from its right side once stopped, its head rearing to fire.
    const nlohmann::json at =
        zorva.ok({{"cmd", "get"}, {"path", "Player_Snake_components/Snake"}})["object"]["position"];
    zorva.hold_camera_at({at[0].get<float>() + 4.5f, 2.2, at[2].get<float>() + 2.0f},
                         {22.0, -90.0, 0.0});
    zorva.ok({{"cmd", "step"}, {"frames", 10}});
    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    zorva.ok({{"cmd", "input"}, {"button", "Fire1"}, {"down", true}});
    zorva.ok({{"cmd", "step"}, {"frames", 1}});
    zorva.ok({{"cmd", "input"}, {"button", "Fire1"}, {"down", false}});
    zorva.ok({{"cmd", "step"}, {"frames", 24}});
    const auto rearing = artifacts_dir() / "snake_rearing.png";
    std::filesystem::remove(rearing);
    zorva.ok({{"cmd", "screenshot"}, {"path", rearing.string()}});
    const nlohmann::json state = zorva.ok({{"cmd", "get"},
                                           {"path", "Player_Snake_components/Snake"},
                                           {"component", "Animator"}})["components"][0]["fields"];
    EXPECT_EQ(state["state"], "Shoot");
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    const eng::RgbaImage img = eng::load_png(path);
    ASSERT_EQ(img.width, width);
    // The blue-scaled body below the middle of the screen, in front of the follow camera.
    const int scales = count(img, width / 2 - 140, height / 2, width / 2 + 140, height,
                             [](const Rgb& p) { return p.b > 140 && p.r < 90 && p.g < 130; });
    EXPECT_GT(scales, 2000);
}

}  // namespace
