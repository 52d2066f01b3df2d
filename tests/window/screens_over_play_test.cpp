// The play screen and the screens over it through the real binary's window, with the banner up:
// every element of the HUD (the objective's panel and arrow included), the start panel and the
// corner map lie below the banner strip; the objective arrow points at career level 3's gate where
// the picture shows it, with the distance to it (hud_objective_arrow.png). Then the pause and
// leave cards (screens_pause.png, screens_leave.png), the won level's card with earned, bonus and
// balance (screens_won.png) and, after a retry, the failed card (screens_failed.png). Last, free
// roam's mission box under the pause menu, which takes no press meant for the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/support/fighting_driver.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;
// The banner strip's lower edge, from the screen's bottom.
constexpr float strip_bottom = height * (1.0f - 0.1388889f);
constexpr const char* gate = "Levels/Level 3/FinishPoint 1";

struct Box {
    float x, y, w, h;
};
Box box_of(const json& element) {
    const json& r = element["rect"];
    return {r[0], r[1], r[2], r[3]};
}

// The finish point's light column: violet.
bool violet(const Rgb& p) {
    return p.r > 90 && p.g < 140 && p.b > 170 && p.b - p.g > 80;
}
// The cards' blue, under nothing brighter than the card itself.
bool card_blue(const Rgb& p) {
    return std::abs(p.r - 26) < 12 && std::abs(p.g - 36) < 12 && std::abs(p.b - 61) < 14;
}
bool gold(const Rgb& p) {
    return p.r > 200 && p.g > 140 && p.g < 220 && p.b < 90;
}

class Screens {
  public:
    Screens() : w(fresh_data("data-screens-over-play"), width, height) {}

    json ok(const json& cmd) { return w.ok(cmd); }
    void frames(int n) { ok({{"cmd", "step"}, {"frames", n}}); }
    void seconds(double s) { ok({{"cmd", "step"}, {"seconds", s}}); }
    json fields(const std::string& path, const char* component) {
        return ok(
            {{"cmd", "get"}, {"path", path}, {"component", component}})["components"][0]["fields"];
    }
    json position(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    bool active(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["active_in_hierarchy"];
    }
    json elements(const std::string& under) {
        return ok({{"cmd", "ui"}, {"under", under}})["elements"];
    }
    // The interstitial a screen may open, closed.
    void close_ad() {
        if (ok({{"cmd", "ads_state"}})["showing"].is_object())
            ok({{"cmd", "ad_close"}});
    }
    void press(const std::string& path) {
        w.click_control(path);
        frames(3);
        close_ad();
        frames(2);
    }
    // Pixels of `pred` in the middle of the screen, where the cards sit.
    int in_middle(const eng::RgbaImage& img, bool (*pred)(const Rgb&)) {
        return count(img, width / 3, height / 3, width * 2 / 3, height * 2 / 3, pred);
    }

    DrivenWindow w;
};

TEST(ScreensOverPlayWindow, TheHudKeepsBelowTheBannerItsArrowPointsAtTheGateAndScreensAreCards) {
    ZORVA_RUN_IN_XVFB();
    Screens s;
    ASSERT_TRUE(s.w.started());
    // The banner comes up on the main menu and stays for play.
    s.ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    s.frames(30);
    s.ok({{"cmd", "session_set"},
          {"fields",
           {{"CurrentLevel", 3},
            {"CurrentPlayer", 0},
            {"freeMode", false},
            {"survivalMode", false},
            {"fpsMode", false}}}});
    s.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    s.frames(10);
    EXPECT_EQ(s.ok({{"cmd", "ads_state"}})["google"]["banner"]["visible"], true);

    // Rectangles: nothing of the HUD reaches into the strip.
    const json hud = s.elements("Canvas/HUD");
    int objective_parts = 0;
    for (const json& e : hud) {
        const std::string path = e["path"];
        const Box b = box_of(e);
        if (b.w <= 0.0f || b.h <= 0.0f)
            continue;
        EXPECT_LE(b.y + b.h, strip_bottom + 0.5f) << path << " reaches into the banner strip";
        objective_parts +=
            path.find("objectives_panel/") != std::string::npos ||
                    path.find("ObjectiveArrow/") != std::string::npos ||
                    path.find("levelStart_instructionsObjective_panel/") != std::string::npos
                ? 1
                : 0;
    }
    EXPECT_GE(objective_parts, 6) << "the objective's text, its arrow and the start panel";
    const json map = s.fields("MiniMap", "Minimap");
    EXPECT_LE(height * (1.0f - map["offset"][1].get<float>()), strip_bottom + 0.5f)
        << "the corner map's top";

    s.w.click_control("Canvas/HUD/levelStart_instructionsObjective_panel/OkBtn");
    // Walked with the stick and the view drag until the gate is 15 m ahead.
    const std::string robot = s.fields("Player", "Transformation_Handler")["CurrentPlayer"];
    const std::string camera = s.fields(robot, "PlayerController")["mainCam"];
    const json at = s.position(gate);
    const auto command = [&](const json& cmd) { return s.ok(cmd); };
    for (int i = 0; i < 1500; ++i) {
        const double yaw_left = test::drag_view_towards(command, camera, at, false);
        const json here = s.position(robot);
        if (std::hypot(at[0].get<double>() - here[0].get<double>(),
                       at[2].get<double>() - here[2].get<double>()) < 15.0)
            break;
        s.ok({{"cmd", "input"},
              {"axis", "Vertical"},
              {"value", std::abs(yaw_left) < 30.0 ? 1.0 : 0.0}});
        s.frames(2);
    }
    s.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    for (int i = 0; i < 120 && std::abs(test::drag_view_towards(command, camera, at, false)) > 8.0;
         ++i)
        s.frames(2);
    s.ok({{"cmd", "input"}, {"axis", "Mouse X"}, {"value", 0.0}});
    s.frames(10);
    const eng::RgbaImage img = s.w.picture("hud_objective_arrow.png");
    ASSERT_EQ(img.width, width);

    const json pointer = s.fields("ObjectivePointer", "ObjectiveArrow");
    EXPECT_EQ(pointer["target"], gate);
    // The column's extent on the screen (the corner map, whose pin is violet too, left out).
    const int map_left =
        width -
        static_cast<int>((map["offset"][0].get<float>() + map["size"].get<float>()) * height);
    int column = 0, top = height, bottom = 0;
    long long x_sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (x >= map_left && y < height / 2)
                continue;
            const std::uint8_t* p = img.at(x, y);
            if (violet({p[0], p[1], p[2]})) {
                ++column;
                x_sum += x;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    ASSERT_GT(column, 300) << "the gate's column is on the screen";
    const float column_x = static_cast<float>(x_sum) / static_cast<float>(column);
    // From the arrow's centre, the headings to the column's top and foot (bottom-left origin).
    const Box arrow = box_of(s.elements("Canvas/HUD/ObjectiveArrow/Arrow")[0]);
    const float ax = arrow.x + arrow.w / 2.0f, ay = arrow.y + arrow.h / 2.0f;
    const auto heading_to = [&](int y_from_top) {
        return std::atan2(static_cast<float>(height - y_from_top) - ay, column_x - ax) * 180.0f /
               3.14159265f;
    };
    const float lo = std::min(heading_to(top), heading_to(bottom)) - 3.0f;
    const float hi = std::max(heading_to(top), heading_to(bottom)) + 3.0f;
    const float heading = pointer["heading"];
    EXPECT_GE(heading, lo) << "the arrow points past the column";
    EXPECT_LE(heading, hi) << "the arrow points past the column";
    // The arrow drawn is the one for that heading, and the distance is the robot's to the gate.
    const int step = static_cast<int>(std::lround((heading < 0 ? heading + 360.0f : heading) /
                                                  (360.0f / 64.0f))) %
                     64;
    EXPECT_EQ(s.elements("Canvas/HUD/ObjectiveArrow/Arrow")[0]["sprite"],
              "Arrow " + std::to_string(step));
    const json from = s.position(robot);
    const double metres = std::hypot(at[0].get<double>() - from[0].get<double>(),
                                     at[2].get<double>() - from[2].get<double>());
    EXPECT_EQ(s.elements("Canvas/HUD/ObjectiveArrow/Distance")[0]["text"],
              std::to_string(std::lround(metres)) + " m");

    // The screens over play: cards with the play display gone from beneath them.
    s.press("Canvas/HUD/PauseBtn");
    const eng::RgbaImage pause = s.w.picture("screens_pause.png");
    EXPECT_GT(s.in_middle(pause, card_blue), width * height / 40) << "the pause card";
    EXPECT_EQ(s.fields("ScreensOverPlay", "ScreensOverPlay")["covered"], true);
    s.press("Canvas/PauseMenu/ResumeBtn");
    s.press("Canvas/HUD/ExitBtn");
    const eng::RgbaImage leave = s.w.picture("screens_leave.png");
    EXPECT_GT(s.in_middle(leave, card_blue), width * height / 40) << "the leave card";
    s.press("Canvas/GameExit/NoBtn");

    for (int i = 0; i < 10 && s.ok({{"cmd", "session"}})["session"]["Objectives"] > 0; ++i)
        s.ok({{"cmd", "call"},
              {"path", "ZorvaDemo"},
              {"component", "ZorvaDemo"},
              {"op", "TaskComplete"}});
    s.seconds(12.0);  // the win delay, the celebration and the wait after it
    s.close_ad();
    s.frames(2);
    ASSERT_TRUE(s.active("Canvas/LevelComplete"));
    const eng::RgbaImage won = s.w.picture("screens_won.png");
    EXPECT_GT(s.in_middle(won, card_blue), width * height / 40) << "the result card";
    EXPECT_GT(count(won, 0, 0, width, height / 2, gold), 500) << "LEVEL COMPLETE and balance";
    for (const char* row : {"EarnedCoins", "BonusText", "TotalRewardText"})
        EXPECT_TRUE(s.active(std::string("Canvas/LevelComplete/") + row)) << row;
    EXPECT_FALSE(s.active("Canvas/LevelComplete/RewardText")) << "the earned amount shown once";

    s.press("Canvas/LevelComplete/RetryBtn");
    s.frames(10);
    s.ok({{"cmd", "call"},
          {"path", "ZorvaDemo"},
          {"component", "ZorvaDemo"},
          {"op", "GameLoose"},
          {"arg", 0}});
    s.seconds(4.5);  // the loss delay and the wait on the screen
    s.close_ad();
    s.frames(2);
    ASSERT_TRUE(s.active("Canvas/LevelFailed"));
    const eng::RgbaImage failed = s.w.picture("screens_failed.png");
    EXPECT_GT(s.in_middle(failed, card_blue), width * height / 40) << "the failed card";
    EXPECT_FALSE(s.active("Canvas/LevelFailed/FailRewardText")) << "no empty reward";
    EXPECT_EQ(s.fields("ScreensOverPlay", "ScreensOverPlay")["covered"], true);

    // Free roam: the pause menu opened over a marker's mission box covers it, and a click where
    // the box's accept shows through reaches the menu's card, not the mission.
    s.ok({{"cmd", "session_set"}, {"fields", {{"freeMode", true}, {"CurrentLevel", 0}}}});
    s.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    s.frames(10);
    s.w.click_control("Canvas/HUD/levelStart_instructionsObjective_panel/OkBtn");
    s.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    for (int i = 0; i < 60 && !s.active("Canvas/MissionBox"); ++i)
        s.frames(6);
    s.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    ASSERT_TRUE(s.active("Canvas/MissionBox"));
    const Box accept = box_of(s.elements("Canvas/MissionBox/AcceptBtn")[0]);
    s.press("Canvas/HUD/PauseBtn");
    ASSERT_TRUE(s.active("Canvas/PauseMenu"));
    s.ok({{"cmd", "pointer"},
          {"x", accept.x + accept.w / 2.0f},
          {"y", accept.y + accept.h / 2.0f},
          {"action", "click"}});
    s.frames(3);
    EXPECT_TRUE(s.active("Canvas/PauseMenu"));
    EXPECT_TRUE(s.active("Canvas/MissionBox")) << "the box took the press";
    EXPECT_EQ(s.ok({{"cmd", "session"}})["session"]["startNow"], true) << "a mission began";
    EXPECT_EQ(s.w.finish(), 0) << s.w.error_output();
}

}  // namespace
