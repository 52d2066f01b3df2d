// The menu as a player sees it in the real window: the cross-promotion banner below the ad strip
// the SDK draws at the top, and with a cut-out simulated on the left the menu keeps clear of it.
// Pictures kept as cross_promotion_<step>.png under the artefacts.
#include <gtest/gtest.h>

#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;
constexpr int strip = 150 * height / 1080;  // the banner strip the menus keep free

bool ad_white(const Rgb& p) {
    return p.r > 225 && p.g > 225 && p.b > 215;
}
bool icon_orange(const Rgb& p) {  // Robot Rally's tile
    return p.r > 170 && p.g > 50 && p.g < 175 && p.b < 80 && p.r > p.g + 60;
}
bool green(const Rgb& p) {
    return p.g > 130 && p.r < 90 && p.b < 110;
}

// Screen rectangle (x, y from the bottom left, width, height) of the element at `path`.
json rect(DrivenWindow& zorva, const std::string& path) {
    const json elements = zorva.ok({{"cmd", "ui"}, {"under", path}})["elements"];
    EXPECT_FALSE(elements.empty()) << path;
    return elements.empty() ? json::array({0, 0, 0, 0}) : elements[0]["rect"];
}

TEST(CrossPromotionWindow, TheMenusPromotionBannerSitsBelowTheAdStrip) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow menu("data-cross-promotion", width, height);
    ASSERT_TRUE(menu.started());
    menu.ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    menu.ok({{"cmd", "step"}, {"frames", 90}});  // the banner loads, the first game comes round
    menu.click_control("Canvas/DailyRewardsPanel/Box/CloseBtn");  // day 1 can wait
    menu.ok({{"cmd", "step"}, {"frames", 2}});
    ASSERT_TRUE(menu.ok({{"cmd", "ads_state"}})["google"]["banner"].value("visible", false));

    const eng::RgbaImage shot = menu.picture("cross_promotion_menu.png");
    ASSERT_EQ(shot.width, width);
    EXPECT_GT(count(shot, width / 3, 0, width * 2 / 3, strip / 2, ad_white), 2000)
        << "the ad banner in the strip";
    const json r = rect(menu, "Canvas/Header/PromotionPanel");
    const int top = height - static_cast<int>(r[1].get<float>() + r[3].get<float>());
    EXPECT_GE(top, strip) << "the promotion starts below the strip";
    EXPECT_LT(top, strip + height / 10) << "right below it";
    const int x0 = static_cast<int>(r[0].get<float>()),
              x1 = x0 + static_cast<int>(r[2].get<float>());
    const int y1 = height - static_cast<int>(r[1].get<float>());
    EXPECT_GT(count(shot, x0, top, x1, y1, icon_orange), 1000) << "Robot Rally's icon";
    EXPECT_EQ(count(shot, 0, 0, width, strip, icon_orange), 0) << "nothing of it in the strip";
    EXPECT_EQ(menu.finish(), 0);
}

TEST(CrossPromotionWindow, ASimulatedCutOutOnTheLeftKeepsTheMenuClearOfIt) {
    ZORVA_RUN_IN_XVFB();
    constexpr int notch = 80;
    DrivenWindow menu("data-cross-promotion-cutout", width, height,
                      {"--cutout", "left:" + std::to_string(notch)});
    ASSERT_TRUE(menu.started());
    menu.ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    menu.ok({{"cmd", "step"}, {"frames", 90}});
    menu.click_control("Canvas/DailyRewardsPanel/Box/CloseBtn");
    menu.ok({{"cmd", "step"}, {"frames", 2}});
    const eng::RgbaImage shot = menu.picture("cross_promotion_cutout.png");
    ASSERT_EQ(shot.width, width);
    EXPECT_GE(rect(menu, "Canvas/Buttons/PlayBtn")[0].get<float>(), notch);
    EXPECT_EQ(count(shot, 0, 0, notch, height, green), 0) << "no part of PLAY in the cut-out";
    EXPECT_EQ(count(shot, 0, 0, notch, height, [](const Rgb& p) { return p.r + p.g + p.b > 0; }), 0)
        << "the notch drawn black";
    EXPECT_GT(count(shot, notch, 0, width / 3, height / 2, green), 5000) << "PLAY beside it";
    EXPECT_EQ(menu.finish(), 0);
}

}  // namespace
