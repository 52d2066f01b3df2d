// One economy in the real game's window, with play input only (pointer clicks): on a fresh save
// with the coins an earlier career earned, the menu's store sells "All levels", the career grid
// then opens every level and the free unlock control is gone. On the way every front-end screen
// is pictured (economy_<shape>_<screen>.png under the artefacts), on a 4:3 screen and on a 16:9
// one with a cut-out on the left, where no control may reach into the cut-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

struct Shape {
    const char* name;
    int width, height;
    std::vector<std::string> extra;
    int cutout_left;  // pixels
};

class Walk {
  public:
    explicit Walk(const Shape& s)
        : shape_(s),
          zorva_(fresh_data(std::string("data-economy-") + s.name), s.width, s.height,
                 with_scene(s.extra)) {}

    bool started() const { return zorva_.started(); }
    json ok(const json& cmd) { return zorva_.ok(cmd); }
    void step(int frames) { ok({{"cmd", "step"}, {"frames", frames}}); }
    std::string scene() { return ok({{"cmd", "scene"}}).value("scene", ""); }
    bool active(const std::string& path) {
        const json found = ok({{"cmd", "find"}, {"path", path}})["objects"];
        return !found.empty() && found[0].value("active_in_hierarchy", false);
    }
    // A player's click in the middle of the control, then a few frames.
    void click(const std::string& path) {
        zorva_.click_control(path);
        step(3);
    }
    // The screen pictured; every control on it clear of the cut-out.
    void picture(const std::string& screen) {
        zorva_.picture(std::string("economy_") + shape_.name + "_" + screen + ".png");
        const json elements = ok({{"cmd", "ui"}})["elements"];
        for (const json& e : elements) {
            const std::string kind = e["kind"];
            if (kind == "Button" || kind == "Toggle" || kind == "Slider" || kind == "Dropdown") {
                EXPECT_GE(e["rect"][0].get<float>(), shape_.cutout_left - 0.5f)
                    << e["path"] << " on " << screen;
            }
        }
    }
    // Frames until the scene is `name` (at most 10 s of them).
    void wait_for_scene(const std::string& name) {
        for (int i = 0; i < 20 && scene() != name; ++i)
            step(30);
        ASSERT_EQ(scene(), name);
    }
    int finish() { return zorva_.finish(); }
    std::string errors() { return zorva_.error_output(); }

  private:
    static std::vector<std::string> with_scene(std::vector<std::string> extra) {
        // Offline: no advertisement comes between the screens.
        extra.insert(extra.end(), {"--scene", "MainMenu", "--offline"});
        return extra;
    }

    Shape shape_;
    DrivenWindow zorva_;
};

void walk(const Shape& shape) {
    SCOPED_TRACE(shape.name);
    Walk w(shape);
    ASSERT_TRUE(w.started());
    ASSERT_NO_FATAL_FAILURE(w.wait_for_scene("MainMenu"));
    w.step(5);
    // The coins an earlier career would have earned.
    w.ok({{"cmd", "save_set"}, {"fields", {{"Coins", 8000}}}, {"write", true}});
    w.step(2);
    ASSERT_TRUE(w.active("Canvas/DailyRewardsPanel")) << "a fresh save has day 1 to claim";
    w.picture("calendar");
    w.click("Canvas/DailyRewardsPanel/Box/CloseBtn");
    w.picture("menu");
    for (const auto& [button, dialog, close] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"Canvas/Buttons/HelpBtn", "help", "Canvas/HelpScreen/Box/CloseBtn"},
             {"Canvas/Buttons/ResetBtn", "reset", "Canvas/ResetDialogue/Box/NoBtn"},
             {"Canvas/Buttons/ExitBtn", "exit", "Canvas/ExitDialogue/Box/NoBtn"},
             {"Canvas/Header/OfferWallBtn", "offer_wall", "Canvas/OfferWallPanel/Box/CloseBtn"}}) {
        w.click(button);
        w.picture(dialog);
        if (dialog == "help") {
            w.click("Canvas/HelpScreen/Box/ModesTab");
            w.picture("help_modes");
        }
        w.click(close);
    }

    // The store sells every level for coins; the video-free menu pays nothing on the way.
    w.click("Canvas/Header/StoreBtn");
    ASSERT_TRUE(w.active("Canvas/Store"));
    w.picture("store");
    w.click("Canvas/Store/Box/Item1");  // all robots, 15000: more than there is
    ASSERT_TRUE(w.active("Canvas/NotEnoughCoins"));
    w.picture("not_enough_coins");
    w.click("Canvas/NotEnoughCoins/Box/CloseBtn");
    w.click("Canvas/Store/Box/Item2");  // all levels, 8000
    EXPECT_FALSE(w.active("Canvas/NotEnoughCoins"));
    const json saved = w.ok({{"cmd", "save"}})["save"];
    EXPECT_EQ(saved["Coins"], 0);
    EXPECT_EQ(saved["AllLevelsUnlocked"], true);
    w.picture("store_bought");
    w.click("Canvas/Store/Box/CloseBtn");

    w.click("Canvas/Buttons/PlayBtn");
    ASSERT_NO_FATAL_FAILURE(w.wait_for_scene("LevelSelection"));
    w.step(3);
    w.picture("modes");
    w.click("Canvas/ModePanel/CareerBtn");
    w.picture("skies");
    w.click("Canvas/SkyPanel/Sky0");
    ASSERT_TRUE(w.active("Canvas/LevelPanel"));
    w.picture("levels");
    // Every level open, and no control left that would unlock them again.
    for (int n = 1; n <= 20; ++n) {
        const std::string path = "Canvas/LevelPanel/LevelsPanel/" + std::to_string(n);
        bool open = false;
        const json elements = w.ok({{"cmd", "ui"}, {"under", path}})["elements"];
        for (const json& e : elements)
            if (e["path"] == path && e["kind"] == "Button")
                open = e.value("interactable", false);
        EXPECT_TRUE(open) << "level " << n;
    }
    EXPECT_FALSE(w.active("Canvas/LevelPanel/UnlockAllBtn"));

    // Level 1 leads on to the robots after the loading overlay.
    w.click("Canvas/LevelPanel/LevelsPanel/1");
    ASSERT_NO_FATAL_FAILURE(w.wait_for_scene("PlayerSelection"));
    w.step(5);
    w.picture("robots");
    w.click("Canvas/Selection/NextBtn");
    w.picture("robot_locked");
    w.click("Canvas/Selection/BuyBtn");
    ASSERT_TRUE(w.active("Canvas/NotEnoughCoins"));
    w.picture("robot_not_enough_coins");
    w.click("Canvas/NotEnoughCoins/Box/CloseBtn");
    w.click("Canvas/Selection/UnlockAllBtn");
    ASSERT_TRUE(w.active("Canvas/Store")) << "the robots' unlock control is the store's item";
    w.picture("robot_store");
    EXPECT_EQ(w.finish(), 0) << w.errors();
}

TEST(EconomyWindow, TheStoreSellsEveryLevelAndTheGridOpensOnAFourThirdsAndACutOutScreen) {
    ZORVA_RUN_IN_XVFB();
    walk({"4x3", 1024, 768, {}, 0});
    walk({"cutout_left", 1280, 720, {"--cutout", "left:80"}, 80});
}

}  // namespace
