// The real game binary in a real window: the test scene's picture after 30 frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/window_test_scenes.hpp"
#include "engine/platform/sdl/image_file.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using namespace window_test_support;
namespace wt = window_test;

// The size passed to the game in SetUp and expected of its picture. The OpenGL ES test spells the
// same numbers out as strings, so a change here must be made there too.
constexpr int width = 1280, height = 720;

struct Rgb {
    int r, g, b;
};

// Layout rectangles count y from the bottom while picture rows run from the top, so y is flipped:
// in a 720-row picture, y 0 reads row 719 and y 700 reads row 19.
Rgb pixel(const eng::RgbaImage& img, int x, int y_from_bottom) {
    const std::uint8_t* p = img.at(x, img.height - 1 - y_from_bottom);
    return {p[0], p[1], p[2]};
}

// Each channel is compared by itself and may be off by the tolerance inclusive, so with the
// default of 2 a byte of 100 matches 98 to 102.
bool near(const Rgb& p, const eng::Color& c, int tolerance = 2) {
    const auto b = c.to_bytes();
    return std::abs(p.r - b[0]) <= tolerance && std::abs(p.g - b[1]) <= tolerance &&
           std::abs(p.b - b[2]) <= tolerance;
}

// Pixels in [x0, x1) x [y0, y1) (from the bottom) that satisfy `pred`.
template <class Pred>
int count(const eng::RgbaImage& img, int x0, int y0, int x1, int y1, Pred pred) {
    // The bounds are not clamped to the picture, so callers must pass a rectangle lying inside it.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += pred(pixel(img, x, y)) ? 1 : 0;
    return n;
}

// Truncates towards zero, so 12.9 becomes 12; the tests add margins of a few pixels where an edge
// matters.
int ix(float v) {
    return static_cast<int>(v);
}

// Each test runs the game once (CTest runs every test in a process of its own, in parallel), and
// keeps its picture under its own name.
class WindowScreenshot : public testing::Test {
  protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the bodies can rely on
    // image_ being loaded at full size.
    void SetUp() override {
        if (!have_xvfb())
            GTEST_SKIP() << "xvfb-run is not installed";
        // The running test's name keys the picture, log and data folder, which keeps parallel
        // tests from sharing files.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        shot_ = artifacts_dir() / (name + ".png");
        log_ = artifacts_dir() / (name + ".log");
        // Without this, a run that wrote nothing could pass on a picture left by an earlier one.
        std::filesystem::remove(shot_);
        const auto data = artifacts_dir() / ("data-" + name);
        const int rc = run_under_xvfb(
            {test::zorva_binary(), "--data-dir", data.string(), "--scene", "WindowTest", "--width",
             std::to_string(width), "--height", std::to_string(height), "--frames", "30",
             "--screenshot", shot_.string()},
            log_);
        ASSERT_EQ(rc, 0) << read_file(log_);
        image_ = eng::load_png(shot_);
        ASSERT_EQ(image_.width, width) << "no picture at " << shot_;
        ASSERT_EQ(image_.height, height);
    }
    std::filesystem::path shot_, log_;
    eng::RgbaImage image_;
};

TEST_F(WindowScreenshot, SceneIsDrawnWithSkyGroundBoxAndSparks) {
    // Every seventh pixel each way gives 183 x 103 samples, each packed into one integer so that
    // the set counts distinct colours.
    std::set<int> colours;
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 7) {
            const Rgb p = pixel(image_, x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    EXPECT_GT(colours.size(), 50u) << "the picture is (nearly) one colour";
    const Rgb sky = pixel(image_, 1200, 700);
    EXPECT_GT(sky.b, sky.r) << "sky at the top right";
    const Rgb ground = pixel(image_, 640, 40);
    EXPECT_GT(ground.g, ground.r) << "grass at the bottom";
    EXPECT_GT(ground.g, ground.b);
    // The red box left of the centre, and the additive sparks right of it.
    EXPECT_GT(
        count(image_, 420, 300, 640, 460, [](Rgb p) { return p.r > 120 && p.g < 90 && p.b < 90; }),
        2000);
    // Sparks show as bright yellow: high red and green, with blue held below 160 so that white
    // does not count.
    EXPECT_GT(count(image_, 640, 300, 1000, 480,
                    [](Rgb p) { return p.r > 200 && p.g > 170 && p.b < 160; }),
              20);
}

TEST_F(WindowScreenshot, TitleTextIsWhereTheLayoutPutsIt) {
    const int x0 = ix(wt::title.x), y0 = ix(wt::title.y);
    const int x1 = ix(wt::title.x + wt::title.width), y1 = ix(wt::title.y + wt::title.height);
    const auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const auto gold = [](Rgb p) { return p.r > 200 && p.g > 150 && p.b < 90; };
    EXPECT_GT(count(image_, x0, y0, x1, y1, white), 150) << "white words of the title";
    EXPECT_GT(count(image_, x0, y0, x1, y1, gold), 100) << "the coloured run of the title";
    // Upper-left aligned: ink starts at the left edge and hugs the top of its rectangle.
    EXPECT_GT(count(image_, x0, y0, x0 + 20, y1, white), 10);
    EXPECT_EQ(count(image_, x0, y0, x1, y0 + 8, white), 0) << "text sinks to the bottom";
    // Nothing between the title and the bar below it but the panel.
    const int gap0 = ix(wt::fill_image.y + wt::fill_image.height) + 4;
    EXPECT_EQ(count(image_, x0, gap0, x1, y0 - 2, [](Rgb p) { return !near(p, wt::panel_color); }),
              0);
}

TEST_F(WindowScreenshot, HalfFilledImageShowsItsLeftHalf) {
    const eng::Rect r = wt::fill_image;
    // The x where the fill ends: a bar at x 100, 200 wide and half filled, would split at 200.
    const int split = ix(r.x + r.width * wt::fill_amount);
    const int y0 = ix(r.y) + 2, y1 = ix(r.y + r.height) - 2;
    // Two pixels are left out on each side of the split and at the outer edges. For that same bar
    // the filled part runs from 102 up to 198, which is 96 columns.
    const int filled_w = split - 2 - (ix(r.x) + 2);
    const int empty_w = ix(r.x + r.width) - 2 - (split + 2);
    // The expected count is the area of the rectangle, so a single pixel of another colour fails
    // the check.
    EXPECT_EQ(count(image_, ix(r.x) + 2, y0, split - 2, y1,
                    [](Rgb p) { return near(p, wt::fill_color); }),
              filled_w * (y1 - y0));
    EXPECT_EQ(count(image_, split + 2, y0, ix(r.x + r.width) - 2, y1,
                    [](Rgb p) { return near(p, wt::panel_color); }),
              empty_w * (y1 - y0));
}

TEST_F(WindowScreenshot, ButtonShowsItsColourAndCentredLabel) {
    const eng::Rect b = wt::button;
    // Six pixels in from the lower left corner, clear of the label.
    EXPECT_TRUE(near(pixel(image_, ix(b.x) + 6, ix(b.y) + 6), wt::button_color));
    const auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const int cx = ix(b.x + b.width / 2), cy = ix(b.y + b.height / 2);
    EXPECT_GT(count(image_, cx - 40, cy - 15, cx + 40, cy + 15, white), 60);
    // No white in the leftmost 30 columns, which a label aligned left would break.
    EXPECT_EQ(count(image_, ix(b.x), ix(b.y), ix(b.x) + 30, ix(b.y + b.height), white), 0);
}

}  // namespace

namespace {

// The same shaders built as OpenGL ES 3.0 draw the same interface.
TEST_F(WindowScreenshot, OpenGlEsContextDrawsTheSamePanel) {
    // SetUp has already run the game without --gles, and its image_ is the reference here. This
    // second run needs a picture, log and data folder of its own so that it does not overwrite the
    // first.
    const auto shot = artifacts_dir() / "WindowTest-gles.png";
    std::filesystem::remove(shot);
    const int rc =
        run_under_xvfb({test::zorva_binary(), "--gles", "--data-dir",
                        (artifacts_dir() / "data").string(), "--scene", "WindowTest", "--width",
                        "1280", "--height", "720", "--frames", "30", "--screenshot", shot.string()},
                       artifacts_dir() / "OpenGlEsContext-gles.log");
    ASSERT_EQ(rc, 0) << read_file(artifacts_dir() / "OpenGlEsContext-gles.log");
    const eng::RgbaImage es = eng::load_png(shot);
    ASSERT_EQ(es.width, width);
    // Only the panel's rectangle is compared; the scene around it may differ between the two runs.
    const eng::Rect p = wt::panel;
    int differ = 0;
    for (int y = ix(p.y); y < ix(p.y + p.height); ++y)
        for (int x = ix(p.x); x < ix(p.x + p.width); ++x) {
            const Rgb a = pixel(image_, x, y), b = pixel(es, x, y);
            // A pixel counts once however many channels are off, and a difference of up to 2 per
            // channel is accepted.
            differ += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
        }
    EXPECT_EQ(differ, 0);
}

}  // namespace
