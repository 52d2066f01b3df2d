// Free mode in the real binary's window: the open world from the follow camera with the first
// mission's green flare up the street, then that marker's instruction box; the pictures are kept
// as open_world.png and mission_box.png.
#include <gtest/gtest.h>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 960, height = 540;

bool flare_green(const Rgb& p) {
    return p.g > 200 && p.r < 190 && p.b < 190 && p.g - p.r > 50;
}

eng::RgbaImage shot(DrivenWindow& zorva, const char* name) {
    const auto path = artifacts_dir() / name;
    std::filesystem::remove(path);
    zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
    return eng::load_png(path);
}

TEST(OpenWorldWindow, TheFlareUpTheStreetAndItsMissionBox) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-open-world", width, height);
    ASSERT_TRUE(zorva.started());
    zorva.ok({{"cmd", "session_set"},
              {"fields",
               {{"CurrentLevel", 0},
                {"CurrentPlayer", 0},
                {"freeMode", true},
                {"survivalMode", false},
                {"fpsMode", false}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"seconds", 1.5}});
    zorva.ok(
        {{"cmd", "click"}, {"path", "Canvas/HUD/levelStart_instructionsObjective_panel/OkBtn"}});
    zorva.ok({{"cmd", "step"}, {"frames", 2}});
    const eng::RgbaImage world = shot(zorva, "open_world.png");
    ASSERT_EQ(world.width, width);
    // The flare stands over the street in the upper middle of the view.
    EXPECT_GT(count(world, width / 3, 0, 2 * width / 3, height / 2, flare_green), 150)
        << "the green flare";

    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    zorva.ok({{"cmd", "step"}, {"seconds", 2.5}});
    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    zorva.ok({{"cmd", "step"}, {"seconds", 0.5}});
    const nlohmann::json box = zorva.ok({{"cmd", "get"}, {"path", "Canvas/MissionBox"}});
    EXPECT_EQ(box["object"]["active"], true);
    const eng::RgbaImage boxed = shot(zorva, "mission_box.png");
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    ASSERT_EQ(boxed.width, width);
    // The card's dark face fills the middle, its green stripe along the top.
    EXPECT_GT(count(boxed, width / 2 - 150, height / 2 - 40, width / 2 + 150, height / 2 + 40,
                    [](const Rgb& p) { return p.r < 60 && p.g < 70 && p.b < 60; }),
              8000);
    EXPECT_GT(count(boxed, width / 2 - 200, 0, width / 2 + 200, height / 2,
                    [](const Rgb& p) { return p.g > 200 && p.r < 130 && p.b < 130; }),
              500)
        << "the stripe and the title";
}

}  // namespace
