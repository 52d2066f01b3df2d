// The desktop window's simulated cut-out: its text form, the safe area it leaves and the band the
// window blacks out.
#include <gtest/gtest.h>

#include "engine/render/screen_cutout.hpp"

namespace {

using eng::Rect;
using eng::ScreenCutout;

TEST(ScreenCutout, TheSafeAreaLeavesOutTheBandOnItsEdge) {
    const struct {
        const char* text;
        Rect safe, band;
    } cases[] = {
        {"left:80", {80, 0, 1840, 1080}, {0, 0, 80, 1080}},
        {"right:80", {0, 0, 1840, 1080}, {1840, 0, 80, 1080}},
        {"top:100", {0, 0, 1920, 980}, {0, 980, 1920, 100}},
        {"bottom:60", {0, 60, 1920, 1020}, {0, 0, 1920, 60}},
        {"left:5000", {960, 0, 960, 1080}, {0, 0, 960, 1080}},  // at most half the screen
    };
    for (const auto& c : cases) {
        const auto cutout = ScreenCutout::parse(c.text);
        ASSERT_TRUE(cutout) << c.text;
        EXPECT_EQ(cutout->safe_area(1920, 1080), c.safe) << c.text;
        EXPECT_EQ(cutout->band(1920, 1080), c.band) << c.text;
    }
    EXPECT_EQ(ScreenCutout{}.safe_area(1280, 720), (Rect{0, 0, 1280, 720})) << "none";
    EXPECT_EQ(ScreenCutout{}.band(1280, 720), Rect{}) << "none";
}

TEST(ScreenCutout, MalformedTextsAreRefused) {
    for (const char* bad : {"", "left", "left:", ":80", "middle:80", "left:0", "left:-5",
                            "left:80px", "left:99999", "LEFT:80"})
        EXPECT_FALSE(ScreenCutout::parse(bad)) << bad;
}

}  // namespace
