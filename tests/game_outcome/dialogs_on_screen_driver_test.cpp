// The gameplay scene's pause menu, its help and exit dialogs and the result screen as the real
// binary lays them out: every control whole on the screen and none over another, so each can
// be pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

struct Box {
    std::string path;
    float x, y, w, h;
};

class DialogsOnScreen : public test::GameplayDriverTest {
  protected:
    void open_level() {
        ASSERT_TRUE(zorva.started());
        choose_career(2);
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        step(1.0);
        const json canvas = ok({{"cmd", "ui"}, {"under", "Canvas"}})["elements"][0];
        screen_w = canvas["rect"][2];
        screen_h = canvas["rect"][3];
    }
    // A press of the control, then the interstitial it may have opened closed.
    void press(const std::string& path) {
        EXPECT_EQ(ok({{"cmd", "click"}, {"path", path}})["clicked"], true) << path;
        step(0.1);
        if (ok({{"cmd", "ads_state"}})["showing"].is_object())
            ok({{"cmd", "ad_close"}});
    }
    // The controls under `under` (not their labels or images).
    std::vector<Box> controls(const std::string& under) {
        std::vector<Box> out;
        const json elements = ok({{"cmd", "ui"}, {"under", under}})["elements"];
        for (const json& e : elements) {
            const std::string kind = e["kind"];
            if (kind != "Button" && kind != "Slider" && kind != "Toggle" && kind != "Dropdown")
                continue;
            const json& r = e["rect"];
            out.push_back({e["path"], r[0], r[1], r[2], r[3]});
        }
        return out;
    }
    void expect_laid_out(const std::string& under, std::size_t at_least) {
        const std::vector<Box> boxes = controls(under);
        EXPECT_GE(boxes.size(), at_least) << under;
        for (const Box& b : boxes) {
            EXPECT_GE(b.x, 0.0f) << b.path;
            EXPECT_GE(b.y, 0.0f) << b.path << " below the screen's bottom";
            EXPECT_LE(b.x + b.w, screen_w) << b.path;
            EXPECT_LE(b.y + b.h, screen_h) << b.path;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                const bool apart =
                    a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << a.path << " overlaps " << b.path;
            }
    }

    float screen_w = 0.0f, screen_h = 0.0f;
};

}  // namespace

TEST_F(DialogsOnScreen, PauseMenuHelpAndExitDialogsKeepEveryControlOnTheScreen) {
    open_level();
    press("Canvas/HUD/PauseBtn");
    ASSERT_TRUE(active("Canvas/PauseMenu"));
    expect_laid_out("Canvas/PauseMenu", 8);  // five buttons, three sliders, the sound switch
    press("Canvas/PauseMenu/HelpBtn");
    ASSERT_TRUE(active("Canvas/HelpScreen"));
    expect_laid_out("Canvas/HelpScreen", 1);
    press("Canvas/HelpScreen/CloseBtn");
    press("Canvas/PauseMenu/ResumeBtn");
    EXPECT_FALSE(active("Canvas/PauseMenu"));

    press("Canvas/HUD/ExitBtn");
    ASSERT_TRUE(active("Canvas/GameExit"));
    expect_laid_out("Canvas/GameExit", 2);
}

TEST_F(DialogsOnScreen, TheResultScreenKeepsEveryControlOnTheScreen) {
    open_level();
    for (int i = 0; i < 20 && ok({{"cmd", "session"}})["session"]["Objectives"] > 0; ++i)
        ok({{"cmd", "call"},
            {"path", "ZorvaDemo"},
            {"component", "ZorvaDemo"},
            {"op", "TaskComplete"}});
    step(12.0);  // the win delay, the celebration and the wait after it
    ASSERT_TRUE(active("Canvas/LevelComplete"));
    if (ok({{"cmd", "ads_state"}})["showing"].is_object())
        ok({{"cmd", "ad_close"}});
    expect_laid_out("Canvas/LevelComplete", 4);
}

// Under a screen nothing of play shows or takes a press: the HUD, the touch and fighting
// controls with the crosshair, the damage cues and the corner map; all of it comes back after.
TEST_F(DialogsOnScreen, UnderEveryScreenThePlayDisplayIsHiddenAndComesBackAfter) {
    open_level();
    const char* layers[] = {"Canvas/HUD", "TouchControls", "RobotControls", "DamageCues"};
    const auto expect_covered = [&](bool covered, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(fields("ScreensOverPlay", "ScreensOverPlay")["covered"], covered);
        for (const char* layer : layers) {
            const json group = fields(layer, "CanvasGroup");
            EXPECT_EQ(group["alpha"], covered ? 0.0f : 1.0f) << layer;
            EXPECT_EQ(group["interactable"], !covered) << layer;
            EXPECT_EQ(group["blocks_raycasts"], !covered) << layer;
        }
        EXPECT_EQ(ok({{"cmd", "get"},
                      {"path", "MiniMap"},
                      {"component", "Minimap"}})["components"][0]["enabled"],
                  !covered)
            << "the corner map";
    };
    expect_covered(false, "playing");
    press("Canvas/HUD/PauseBtn");
    expect_covered(true, "paused");
    press("Canvas/PauseMenu/SettingsBtn");
    ASSERT_TRUE(active("Canvas/SettingsMenu"));
    expect_covered(true, "settings over the pause menu");
    press("Canvas/SettingsMenu/Card/BackBtn");
    expect_covered(true, "back on the pause menu");
    press("Canvas/PauseMenu/ResumeBtn");
    expect_covered(false, "resumed");
    press("Canvas/HUD/ExitBtn");
    expect_covered(true, "leaving");
    press("Canvas/GameExit/NoBtn");
    expect_covered(false, "stayed");

    // A lost level: the failed card shows the balance and no reward row.
    ok({{"cmd", "call"},
        {"path", "ZorvaDemo"},
        {"component", "ZorvaDemo"},
        {"op", "GameLoose"},
        {"arg", 0}});
    step(5.0);
    ASSERT_TRUE(active("Canvas/LevelFailed"));
    expect_covered(true, "failed");
    EXPECT_FALSE(active("Canvas/LevelFailed/FailRewardText"));
    EXPECT_TRUE(active("Canvas/LevelFailed/FailTotalRewardText"));
    EXPECT_EQ(text("Canvas/LevelFailed/FailTotalRewardText"),
              std::to_string(ok({{"cmd", "save"}})["save"]["Coins"].get<int>()));
}
