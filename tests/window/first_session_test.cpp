// A new player's first session in the real game's window, with play input only (clicks where
// the screen shows a control, key presses): a fresh data folder, consent, the splash, the menu
// with its daily reward to claim, PLAY, career, a sky, level 1, the first robot, the tutorial
// level won, its result screen, MENU, and level 2 open in the career grid with the level's coins
// kept and saved. The log of the whole session holds no warning or error. Pictures kept as
// first_session_<step>.png under the artefacts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 800, height = 450;

bool gold(const Rgb& p) {
    return p.r > 220 && p.g > 160 && p.g < 220 && p.b < 90;
}

class Session : public DrivenWindow {
  public:
    Session() : DrivenWindow(fresh_data("data-first-session"), width, height) {}

    void step(int frames) { ok({{"cmd", "step"}, {"frames", frames}}); }
    std::string scene() { return ok({{"cmd", "scene"}}).value("scene", ""); }
    bool shown(const std::string& path) {
        const json a = ask({{"cmd", "get"}, {"path", path}});
        return a.value("ok", false) && a["object"].value("active", false);
    }
    std::string text(const std::string& path) {
        const json elements = ok({{"cmd", "ui"}, {"under", path}})["elements"];
        return elements.empty() ? "" : elements[0].value("text", "");
    }
    bool interactable(const std::string& path) {
        const json elements = ok({{"cmd", "ui"}, {"under", path}})["elements"];
        for (const json& e : elements)
            if (e["kind"] == "Button")
                return e.value("interactable", false);
        return false;
    }
    // Frames until `name` is the scene, at most about 20 s of play.
    bool reach(const std::string& name) {
        for (int i = 0; i < 40 && scene() != name; ++i)
            step(30);
        step(10);
        return scene() == name;
    }
    // Once the level selection is up: career, the day sky, and the level grid shown.
    bool career_levels() {
        if (!reach("LevelSelection"))
            return false;
        close_ad();
        click_control("Canvas/ModePanel/CareerBtn");
        step(5);
        click_control("Canvas/SkyPanel/Sky0");
        step(5);
        return shown("Canvas/LevelPanel");
    }
    // An interstitial up is closed with the back key once it may be.
    void close_ad() {
        for (int tries = 0; tries < 10 && ok({{"cmd", "ads_state"}})["showing"].is_object();
             ++tries) {
            key("Escape", "press");
            step(30);
        }
        EXPECT_TRUE(ok({{"cmd", "ads_state"}})["showing"].is_null());
    }
    void key(const std::string& name, const std::string& action) {
        ok({{"cmd", "key"}, {"key", name}, {"action", action}});
    }
    void hold(const std::string& name, int frames) {
        key(name, "down");
        step(frames);
        key(name, "up");
        step(1);
    }
    // The tutorial's steps, each answered once its message is up.
    bool answer_tutorial_step(int n, const std::function<void()>& answer) {
        const std::string message = "Canvas/TutorialPanel/Message " + std::to_string(n);
        for (int i = 0; i < 20 && !shown(message); ++i)
            step(15);
        if (!shown(message))
            return false;
        answer();
        for (int i = 0; i < 20 && shown(message); ++i)
            step(15);
        return !shown(message);
    }
    eng::RgbaImage shot(const std::string& step_name) {
        return picture("first_session_" + step_name + ".png");
    }
    std::vector<std::string> complaints() {
        std::vector<std::string> out;
        const json lines = ok({{"cmd", "logs"}})["lines"];
        for (const json& l : lines)
            if (l["level"] != "info")
                out.push_back(l["level"].get<std::string>() + ": " + l["text"].get<std::string>());
        return out;
    }
};

}  // namespace

TEST(FirstSessionWindow, FreshSaveToTheFirstCareerLevelWonAndTheNextOneOpen) {
    ZORVA_RUN_IN_XVFB();
    Session game;
    ASSERT_TRUE(game.started());
    game.step(10);
    ASSERT_EQ(game.scene(), "Consent");
    game.click_control("Canvas/Consent/Dialog/Box/YesBtn");
    ASSERT_TRUE(game.reach("MainMenu"));
    game.close_ad();

    // A new save has day 1's coins to claim.
    ASSERT_TRUE(game.shown("Canvas/DailyRewardsPanel"));
    game.shot("daily_rewards");
    game.click_control("Canvas/DailyRewardsPanel/Box/ClaimBtn");
    game.step(5);
    game.click_control("Canvas/RewardCollectPanel/Box/CollectBtn");
    game.step(5);
    game.click_control("Canvas/DailyRewardsPanel/Box/CloseBtn");
    game.step(5);
    EXPECT_FALSE(game.shown("Canvas/DailyRewardsPanel"));
    EXPECT_EQ(game.text("Canvas/Header/CoinPanel/CoinsText"), "100");
    game.shot("menu");

    game.click_control("Canvas/Buttons/PlayBtn");
    ASSERT_TRUE(game.career_levels());
    EXPECT_FALSE(game.interactable("Canvas/LevelPanel/LevelsPanel/2"));
    game.shot("levels_before");
    game.click_control("Canvas/LevelPanel/LevelsPanel/1");
    ASSERT_TRUE(game.reach("PlayerSelection"));
    game.close_ad();
    game.shot("player_selection");
    game.click_control("Canvas/Selection/PlayBtn");  // the first robot, owned from the start
    ASSERT_TRUE(game.reach("GamePlay"));
    game.close_ad();
    EXPECT_EQ(game.ok({{"cmd", "session"}})["session"]["CurrentPlayer"], 0);

    game.click_control("Canvas/HUD/levelStart_instructionsObjective_panel/OkBtn");
    game.shot("tutorial");
    ASSERT_TRUE(game.answer_tutorial_step(1, [&] { game.hold("W", 90); }));
    ASSERT_TRUE(game.answer_tutorial_step(2, [&] { game.hold("Space", 5); }));
    ASSERT_TRUE(game.answer_tutorial_step(3, [&] { game.hold("J", 5); }));
    ASSERT_TRUE(game.answer_tutorial_step(4, [&] {
        game.hold("F", 5);
        game.step(20);
        game.hold("J", 5);
    }));
    ASSERT_TRUE(game.answer_tutorial_step(5, [&] {
        game.hold("F", 5);
        game.step(20);
        game.hold("V", 5);
    }));
    // Back from the car, into the snake and back again.
    ASSERT_TRUE(game.answer_tutorial_step(6, [&] {
        game.step(100);
        game.hold("V", 5);
    }));
    ASSERT_TRUE(game.answer_tutorial_step(7, [&] {
        game.step(100);
        game.hold("N", 5);
    }));
    ASSERT_TRUE(game.answer_tutorial_step(8, [&] {
        game.step(100);
        game.hold("N", 5);
    }));

    // The celebration, then the result screen.
    for (int i = 0; i < 20 && !game.shown("Canvas/LevelComplete"); ++i)
        game.step(60);
    ASSERT_TRUE(game.shown("Canvas/LevelComplete"));
    game.step(150);  // the screen stands still; its interstitial comes up
    game.close_ad();
    const eng::RgbaImage result = game.shot("result");
    EXPECT_GT(count(result, 0, 0, width, height,
                    [](const Rgb& p) { return p.r > 240 && p.g > 240 && p.b > 240; }),
              1000)
        << "LEVEL COMPLETE and its figures";
    const std::string total = game.text("Canvas/LevelComplete/TotalRewardText");
    EXPECT_GT(std::stoi(total), 100) << "the day's 100 coins and the level's reward";
    const json save = game.ok({{"cmd", "save"}})["save"];
    EXPECT_EQ(save["Level"], 2);

    game.click_control("Canvas/LevelComplete/MenuBtn");
    ASSERT_TRUE(game.career_levels());
    EXPECT_EQ(game.text("Canvas/LevelPanel/CoinPanel/CoinsText"), total);
    EXPECT_TRUE(game.interactable("Canvas/LevelPanel/LevelsPanel/2")) << "the next level is open";
    EXPECT_FALSE(game.interactable("Canvas/LevelPanel/LevelsPanel/3"));
    const eng::RgbaImage levels = game.shot("levels_after");
    EXPECT_GT(count(levels, 0, 0, width, height, gold), 2 * 1500) << "levels 1 and 2 lit";

    EXPECT_TRUE(game.complaints().empty()) << ::testing::PrintToString(game.complaints());
    const std::string file = game.ok({{"cmd", "save_file"}})["text"];
    EXPECT_NE(file.find("\"Level\": 2"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Coins\": " + total), std::string::npos) << file;
    EXPECT_EQ(game.finish(), 0) << game.error_output();
}
