// The road from the menu through the level selection to the player selection in the real game's
// window, with play input only: clicks where the screen shows a control. Three robots of the
// three models on the turntable, robot 4 bought and played; in play the robot is model 1 in
// robot 4's skin. Then the store over the menu. Pictures kept as player_selection_<step>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

// The window opens at this size and the pixel rectangles are worked out from it, but several count
// limits are plain numbers, so a change of size means measuring those again.
constexpr int width = 960, height = 540;

class Game {
  public:
    // Each test its own data folder: tests run side by side, and one's answer to the consent
    // dialog must not skip it for the other.
    explicit Game(const std::string& data) : zorva_(fresh_data(data), width, height) {}

    json ok(const json& cmd) { return zorva_.ok(cmd); }
    void step(int frames) { ok({{"cmd", "step"}, {"frames", frames}}); }
    std::string scene() { return ok({{"cmd", "scene"}}).value("scene", ""); }
    void click(const std::string& path) {
        zorva_.click_control(path);
        // Two frames run after the click, so the next query, picture or click finds the game
        // having had time to act on it.
        step(2);
    }
    // The interstitial a visit opened, closed with its close control.
    void close_ad() {
        // The frames come before the question so that an ad about to open is already showing. With
        // none, `showing` is null and nothing is closed, which lets callers use this whether or
        // not an ad came.
        step(10);
        if (!ok({{"cmd", "ads_state"}})["showing"].is_null())
            ok({{"cmd", "ad_close"}});
        step(2);
    }
    eng::RgbaImage picture(const std::string& name) {
        const auto path = artifacts_dir() / ("player_selection_" + name + ".png");
        // Without this, a screenshot that failed to be written would go unnoticed, as an earlier
        // run's picture would be loaded in its place.
        std::filesystem::remove(path);
        ok({{"cmd", "screenshot"}, {"path", path.string()}});
        eng::RgbaImage img = eng::load_png(path);
        EXPECT_EQ(img.width, width) << "no picture at " << path;
        return img;
    }
    bool active(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"].value("active", false);
    }
    json component(const std::string& path, const std::string& type) {
        const json answer = ok({{"cmd", "get"}, {"path", path}});
        for (const json& c : answer["components"])
            if (c.value("type", "") == type)
                return c;
        // A missing component records a failure and returns null JSON without stopping the test,
        // so the caller has to check the answer before reading its fields.
        ADD_FAILURE() << "no " << type << " on " << path;
        return {};
    }
    json save() { return ok({{"cmd", "save"}})["save"]; }
    bool started() const { return zorva_.started(); }
    int quit() { return zorva_.finish(); }
    std::string errors() { return zorva_.error_output(); }

  private:
    DrivenWindow zorva_;
};

// Pixels that differ clearly between two pictures, inside the turntable's part of the screen.
int robot_difference(const eng::RgbaImage& a, const eng::RgbaImage& b) {
    int n = 0;
    for (int y = height / 5; y < height * 4 / 5; ++y)
        for (int x = width / 5; x < width * 3 / 5; ++x) {
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d += std::abs(a.at(x, y)[k] - b.at(x, y)[k]);
            // The three channel differences are added up: 30 + 20 + 15 = 65 counts as a different
            // pixel, 25 + 20 + 10 = 55 does not, which leaves out small changes of shade.
            n += d > 60 ? 1 : 0;
        }
    return n;
}

// This and `buy_gold` can't match the same pixel, since one wants red below 90 and the other above
// 150; that lets the PLAY and BUY counts share one strip of the screen.
bool green(const Rgb& p) {
    return p.g > 130 && p.r < 90 && p.b < 110;
}
bool buy_gold(const Rgb& p) {
    return p.r > 150 && p.g > 100 && p.g < 150 && p.b < 60;
}

TEST(PlayerSelectionWindow, PageToRobotFourBuyItAndPlayItInItsSkin) {
    ZORVA_RUN_IN_XVFB();
    Game game("data-player-selection");
    ASSERT_TRUE(game.started());
    game.step(5);
    ASSERT_EQ(game.scene(), "Consent");
    game.click("Canvas/Consent/Dialog/Box/YesBtn");
    game.step(200);
    ASSERT_EQ(game.scene(), "MainMenu");
    game.close_ad();
    // The coins an earlier career would have earned.
    game.ok({{"cmd", "save_set"}, {"fields", {{"Coins", 1500}}}, {"write", true}});
    game.click("Canvas/DailyRewardsPanel/Box/CloseBtn");  // the calendar a new save opens
    game.click("Canvas/Buttons/PlayBtn");
    ASSERT_EQ(game.scene(), "LevelSelection");
    game.close_ad();
    game.click("Canvas/ModePanel/CareerBtn");
    game.click("Canvas/SkyPanel/Sky0");
    game.click("Canvas/LevelPanel/LevelsPanel/1");
    game.step(200);
    ASSERT_EQ(game.scene(), "PlayerSelection");
    game.close_ad();

    game.step(30);
    const eng::RgbaImage robot0 = game.picture("robot0");
    EXPECT_GT(count(robot0, 0, height * 3 / 4, width, height, green), 5000) << "PLAY";
    game.click("Canvas/Selection/NextBtn");
    game.click("Canvas/Selection/NextBtn");
    game.step(30);
    const eng::RgbaImage robot2 = game.picture("robot2");
    game.click("Canvas/Selection/NextBtn");
    game.click("Canvas/Selection/NextBtn");
    game.step(30);
    const eng::RgbaImage robot4 = game.picture("robot4");
    EXPECT_EQ(count(robot4, 0, height * 3 / 4, width, height, green), 0) << "no PLAY";
    EXPECT_GT(count(robot4, 0, height * 3 / 4, width, height, buy_gold), 3000) << "BUY";
    // Three models in three skins.
    EXPECT_GT(robot_difference(robot0, robot2), width * height / 80);
    EXPECT_GT(robot_difference(robot2, robot4), width * height / 80);
    EXPECT_GT(robot_difference(robot0, robot4), width * height / 80);

    game.click("Canvas/Selection/BuyBtn");
    const json saved = game.save();
    EXPECT_EQ(saved["Coins"], 1500 - 1200);
    EXPECT_EQ(saved["Player_Locked"][4], false);
    const eng::RgbaImage bought = game.picture("robot4_bought");
    EXPECT_GT(count(bought, 0, height * 3 / 4, width, height, green), 5000) << "PLAY";

    game.click("Canvas/Selection/PlayBtn");
    for (int i = 0; i < 60 && game.scene() == "PlayerSelection"; ++i)
        game.step(1);
    ASSERT_EQ(game.scene(), "GamePlay");
    EXPECT_EQ(game.ok({{"cmd", "session"}})["session"]["CurrentPlayer"], 4);
    game.step(20);
    game.close_ad();
    EXPECT_TRUE(game.active("Player_robot_components/Robot2")) << "model 1";
    EXPECT_FALSE(game.active("Player_robot_components/Robot1"));
    EXPECT_FALSE(game.active("Player_robot_components/Robot3"));
    const json chest =
        game.component("Player_robot_components/Robot2/Hips/Spine/Chest", "MeshRenderer");
    ASSERT_TRUE(chest.contains("fields")) << chest.dump();
    for (const json& texture : chest["fields"]["textures"])
        EXPECT_EQ(texture.get<std::string>().rfind("Ironclad", 0), 0u) << chest.dump();
    game.step(30);
    game.picture("gameplay_robot4");
    EXPECT_EQ(game.quit(), 0) << game.errors();
}

// For example (20, 80, 85) passes, with green 60 above red and 5 from blue, while the bluer (20,
// 80, 120) fails on the last test.
bool owned_green(const Rgb& p) {
    // The owned card's teal: green as strong as the blue of the other cards.
    return p.r < 50 && p.g > p.r + 20 && std::abs(p.g - p.b) < 12;
}

TEST(PlayerSelectionWindow, TheStoreOverTheMenuSellsAnItemThatThenShowsOwned) {
    ZORVA_RUN_IN_XVFB();
    Game game("data-store");
    ASSERT_TRUE(game.started());
    game.step(5);
    game.click("Canvas/Consent/Dialog/Box/YesBtn");
    game.step(200);
    ASSERT_EQ(game.scene(), "MainMenu");
    game.close_ad();
    game.ok({{"cmd", "save_set"}, {"fields", {{"Coins", 9000}}}, {"write", true}});
    game.click("Canvas/DailyRewardsPanel/Box/CloseBtn");  // the calendar a new save opens
    game.click("Canvas/Header/StoreBtn");
    ASSERT_TRUE(game.active("Canvas/Store"));
    const eng::RgbaImage store = game.picture("store");
    EXPECT_EQ(count(store, width / 8, height / 4, width * 7 / 8, height * 3 / 4, owned_green), 0);
    game.click("Canvas/Store/Box/Item2");  // all levels, 8000
    const json saved = game.save();
    EXPECT_EQ(saved["Coins"], 1000);
    EXPECT_EQ(saved["AllLevelsUnlocked"], true);
    const eng::RgbaImage owned = game.picture("store_owned");
    EXPECT_GT(count(owned, width / 2, height / 4, width * 3 / 4, height * 3 / 4, owned_green), 5000)
        << "the owned card turns green";
    game.click("Canvas/Store/Box/CloseBtn");
    EXPECT_FALSE(game.active("Canvas/Store"));
    EXPECT_EQ(game.quit(), 0) << game.errors();
}

}  // namespace
