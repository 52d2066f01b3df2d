// The three robot models in two skins each, with the model's car and the snake, through the
// real binary's window; the pictures are kept as skins_robot<n>.png.
#include <gtest/gtest.h>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 960, height = 540;

TEST(SkinsWindow, EachModelInTwoSkinsWithItsCarAndTheSnake) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-skins", width, height);
    ASSERT_TRUE(zorva.started());
    // Robots 0 and 3 share model 0, 1 and 4 model 1, 2 and 5 model 2.
    const int robots[] = {0, 3, 1, 4, 2, 5};
    std::vector<eng::RgbaImage> pictures;
    for (int robot : robots) {
        zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", robot}}}});
        zorva.ok({{"cmd", "load"}, {"scene", "SkinShowcase"}});
        zorva.ok({{"cmd", "step"}, {"frames", 3}});
        const auto path = artifacts_dir() / ("skins_robot" + std::to_string(robot) + ".png");
        std::filesystem::remove(path);
        zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
        pictures.push_back(eng::load_png(path));
        ASSERT_EQ(pictures.back().width, width) << "no picture at " << path;
    }
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    // Two skins of one model differ over much of the robot, car and snake; two models differ
    // in shape as well.
    for (std::size_t m = 0; m < 3; ++m)
        EXPECT_GT(differing_pixels(pictures[2 * m], pictures[2 * m + 1]), width * height / 40)
            << "model " << m;
    EXPECT_GT(differing_pixels(pictures[0], pictures[2]), width * height / 40);
    EXPECT_GT(differing_pixels(pictures[2], pictures[4]), width * height / 40);
}

}  // namespace
