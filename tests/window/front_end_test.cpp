// The way in as a player sees it, in the real game's window from a fresh data folder: the consent
// dialog, YES, the splash's title card, the menu and its interstitial, Escape opening the exit
// dialog, its YES quitting; a second launch goes straight to the splash. Play input only: clicks
// where the screen shows a control, key presses. Pictures kept as front_end_<step>.png under the
// artefacts.
#include <gtest/gtest.h>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/support/zorva_process.hpp"
#include "tests/window/pixel_count.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;

double brightness(const eng::RgbaImage& img, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.at(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

bool green(const Rgb& p) {
    return p.g > 130 && p.r < 90 && p.b < 110;
}
bool gold(const Rgb& p) {
    return p.r > 220 && p.g > 160 && p.g < 220 && p.b < 90;
}
bool robot_blue(const Rgb& p) {
    return p.b > 150 && p.r < 90 && p.b > p.g + 60;
}

class Game {
  public:
    explicit Game(const std::filesystem::path& data)
        : zorva_({"--drive", "--data-dir", data.string(), "--screenshot-dir",
                  artifacts_dir().string(), "--width", std::to_string(width), "--height",
                  std::to_string(height), "--frame-cap", "0", "--no-vsync"}) {}

    json ok(const json& cmd) {
        json a = zorva_.command(cmd);
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    void step(int frames) { ok({{"cmd", "step"}, {"frames", frames}}); }
    std::string scene() { return ok({{"cmd", "scene"}}).value("scene", ""); }
    bool active(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"].value("active", false);
    }
    // A press of a key as the keyboard makes it.
    void key(const std::string& name) { ok({{"cmd", "key"}, {"key", name}, {"action", "press"}}); }
    // Where the screen shows a control: x, y, width, height from the bottom left.
    json rect(const std::string& path) {
        const json elements = ok({{"cmd", "ui"}, {"under", path}})["elements"];
        EXPECT_FALSE(elements.empty()) << path;
        return elements.empty() ? json::array({0, 0, 0, 0}) : elements[0]["rect"];
    }
    // A left click in the middle of a control, found where the screen shows it.
    void click(const std::string& path) {
        const json r = rect(path);
        ASSERT_GT(r[2].get<float>(), 0.0f) << path;
        ok({{"cmd", "pointer"},
            {"x", r[0].get<float>() + r[2].get<float>() / 2.0f},
            {"y", r[1].get<float>() + r[3].get<float>() / 2.0f},
            {"action", "click"}});
    }
    json ad_showing() { return ok({{"cmd", "ads_state"}})["showing"]; }
    eng::RgbaImage picture(const std::string& step_name) {
        const auto path = artifacts_dir() / ("front_end_" + step_name + ".png");
        std::filesystem::remove(path);
        ok({{"cmd", "screenshot"}, {"path", path.string()}});
        eng::RgbaImage img = eng::load_png(path);
        EXPECT_EQ(img.width, width) << "no picture at " << path;
        return img;
    }
    int quit() {
        zorva_.close_input();
        return zorva_.wait();
    }
    std::string errors() const { return zorva_.error_output(); }
    bool started() const { return zorva_.started(); }

  private:
    test::ZorvaProcess zorva_;
};

TEST(FrontEndWindow, ConsentYesSplashMenuAndEscapeOpensTheExitDialog) {
    ZORVA_RUN_IN_XVFB();
    const auto data = artifacts_dir() / "data-front-end";
    std::filesystem::remove_all(data);
    {
        Game game(data);
        ASSERT_TRUE(game.started());
        game.step(10);
        ASSERT_EQ(game.scene(), "Consent");
        const eng::RgbaImage consent = game.picture("consent");
        // The YES button's green beside the grey NO, below the text.
        EXPECT_GT(count(consent, width / 2, height / 2, width, height, green), 5000);
        EXPECT_EQ(count(consent, 0, height / 2, width / 2, height, green), 0);

        game.click("Canvas/Consent/Dialog/Box/YesBtn");
        ASSERT_EQ(game.scene(), "SplashScreen");
        game.step(60);
        const eng::RgbaImage splash = game.picture("splash");
        EXPECT_GT(count(splash, 0, height / 4, width, height * 3 / 5, gold), 15000)
            << "the title drawn large";
        // The loading bar a third of the way along after 1 s of 3 s.
        const int bar_y = height - height * 70 / 1080;
        const int filled = count(splash, 0, bar_y - 2, width, bar_y + 2, gold) / 4;
        EXPECT_NEAR(filled, width * 900 / 1920 / 3, width / 40);

        game.step(130);
        ASSERT_EQ(game.scene(), "MainMenu");
        // The ads loaded during the splash, so the menu's visit opens an interstitial; the back
        // key closes it (once it may be closed) and is spent on it.
        ASSERT_TRUE(game.ad_showing().is_object());
        game.picture("menu_interstitial");
        for (int tries = 0; tries < 10 && game.ad_showing().is_object(); ++tries) {
            game.key("Escape");
            if (game.ad_showing().is_object())
                game.step(60);
        }
        ASSERT_TRUE(game.ad_showing().is_null());
        EXPECT_FALSE(game.active("Canvas/ExitDialogue")) << "the press that closed the ad";
        ASSERT_TRUE(game.active("Canvas/DailyRewardsPanel")) << "a new save has day 1 to claim";
        game.click("Canvas/DailyRewardsPanel/Box/CloseBtn");
        game.step(30);
        const eng::RgbaImage menu = game.picture("menu");
        // Below the title, which sits under the banner strip.
        EXPECT_GT(count(menu, 0, 0, width / 3, height / 2, green), 10000) << "PLAY";
        EXPECT_GT(count(menu, width / 3, 0, width * 3 / 4, height, robot_blue), 2000)
            << "the robot on its stand";

        // The music switch shows its state: a tick in its box while on, none once clicked off.
        const json music = game.rect("Canvas/Header/MusicToggle");
        const int box_x = music[0].get<int>(), box_size = music[3].get<int>();
        const int box_y = height - music[1].get<int>() - box_size;
        auto ticked = [&](const eng::RgbaImage& img) {
            return count(img, box_x, box_y, box_x + box_size, box_y + box_size, gold);
        };
        EXPECT_GT(ticked(menu), box_size * box_size / 20) << "music on";
        game.click("Canvas/Header/MusicToggle");  // on its label
        game.step(2);
        EXPECT_EQ(ticked(game.picture("menu_music_off")), 0) << "music off";
        game.click("Canvas/Header/MusicToggle");

        game.key("Escape");
        EXPECT_TRUE(game.active("Canvas/ExitDialogue"));
        const eng::RgbaImage exit = game.picture("exit_dialog");
        EXPECT_LT(brightness(exit, 0, 0, width / 5, height),
                  brightness(menu, 0, 0, width / 5, height) * 0.5)
            << "the menu dimmed behind the dialog";
        game.click("Canvas/ExitDialogue/Box/NoBtn");
        EXPECT_FALSE(game.active("Canvas/ExitDialogue"));
        game.key("Escape");
        game.click("Canvas/ExitDialogue/Box/YesBtn");  // quits the game
        EXPECT_EQ(game.quit(), 0) << game.errors();
    }
    {
        Game again(data);
        ASSERT_TRUE(again.started());
        again.step(2);
        EXPECT_EQ(again.scene(), "SplashScreen") << "consent was given at the first launch";
        const eng::RgbaImage splash = again.picture("second_launch");
        EXPECT_GT(count(splash, 0, height / 4, width, height * 3 / 5, gold), 15000);
        EXPECT_EQ(again.quit(), 0) << again.errors();
    }
}

}  // namespace
