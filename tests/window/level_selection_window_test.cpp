// The way from the menu into play in the real game's window: PLAY, the mode panel, career, the
// sky panel with its pictures, the level panel with level 1 open and highlighted, the loading
// overlay and its bar, then the next scene. Pictures kept as level_selection_<step>.png under
// the artefacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;

bool gold(const Rgb& p) {
    return p.r > 200 && p.g > 150 && p.g < 225 && p.b < 110;
}
bool sky_blue(const Rgb& p) {
    return p.b > 170 && p.r < 120 && p.b > p.r + 60;
}
bool dusk_orange(const Rgb& p) {
    return p.r > 170 && p.g > 100 && p.g < 190 && p.b < 150 && p.r > p.b + 50;
}

class Game {
  public:
    Game() : zorva_(fresh("data-level-selection"), width, height) {}

    json ok(const json& cmd) { return zorva_.ok(cmd); }
    void step(int frames) { ok({{"cmd", "step"}, {"frames", frames}}); }
    std::string scene() { return ok({{"cmd", "scene"}}).value("scene", ""); }
    bool click(const std::string& path) {
        return ok({{"cmd", "click"}, {"path", path}}).value("clicked", false);
    }
    // An interstitial the visit opened, closed as a player would.
    void close_ad() {
        if (!ok({{"cmd", "ads_state"}})["showing"].is_null())
            ok({{"cmd", "ad_close"}});
    }
    eng::RgbaImage picture(const std::string& step_name) {
        const auto path = artifacts_dir() / ("level_selection_" + step_name + ".png");
        std::filesystem::remove(path);
        ok({{"cmd", "screenshot"}, {"path", path.string()}});
        eng::RgbaImage img = eng::load_png(path);
        EXPECT_EQ(img.width, width) << "no picture at " << path;
        return img;
    }
    bool started() const { return zorva_.started(); }
    int quit() { return zorva_.finish(); }
    std::string errors() { return zorva_.error_output(); }

  private:
    static std::string fresh(const std::string& name) {
        std::filesystem::remove_all(artifacts_dir() / name);
        return name;
    }
    DrivenWindow zorva_;
};

// The gold of the loading bar's row, in screen pixels.
int bar_length(const eng::RgbaImage& img) {
    const int y = height / 2 + 60 * height / 1080;
    return count(img, 0, y - 3, width, y + 3, gold) / 6;
}

TEST(LevelSelectionWindow, MenuPlayCareerSkyLevelOneLoadsOnUnderTheLoadingBar) {
    ZORVA_RUN_IN_XVFB();
    Game game;
    ASSERT_TRUE(game.started());
    game.step(5);
    ASSERT_EQ(game.scene(), "Consent");
    ASSERT_TRUE(game.click("Canvas/Consent/Dialog/Box/YesBtn"));
    game.step(200);
    ASSERT_EQ(game.scene(), "MainMenu");
    game.close_ad();
    ASSERT_TRUE(game.click("Canvas/Buttons/PlayBtn"));
    game.step(2);
    ASSERT_EQ(game.scene(), "LevelSelection");
    game.step(10);
    game.close_ad();
    game.step(2);

    const eng::RgbaImage modes = game.picture("modes");
    EXPECT_GT(count(modes, 0, 0, width, height / 4, gold), 2000) << "the title";
    // Four cards, each with its coloured band: the gold one the career's.
    EXPECT_GT(count(modes, 40, height / 4, width / 4, height / 3, gold), 500);

    ASSERT_TRUE(game.click("Canvas/ModePanel/CareerBtn"));
    game.step(2);
    const eng::RgbaImage skies = game.picture("skies");
    // The day picture's blue and the dusk picture's orange, side by side in the middle.
    EXPECT_GT(count(skies, 0, height / 4, width / 2, height * 2 / 3, sky_blue), 3000);
    EXPECT_GT(count(skies, width / 3, height / 4, width * 2 / 3, height * 2 / 3, dusk_orange),
              1500);

    ASSERT_TRUE(game.click("Canvas/SkyPanel/Sky0"));
    game.step(2);
    const eng::RgbaImage levels = game.picture("levels");
    // Level 1 lit gold at the grid's top left; the rest locked and dark.
    const int grid_left = width / 2 - 640 * width / 1920,
              grid_top = height / 2 - 270 * height / 1080;
    EXPECT_GT(
        count(levels, grid_left, grid_top, grid_left + width / 8, grid_top + height / 6, gold),
        3000);
    EXPECT_LT(count(levels, width / 2, grid_top, width * 7 / 8, height * 3 / 4, gold), 200);
    EXPECT_FALSE(game.click("Canvas/LevelPanel/LevelsPanel/2")) << "locked";

    ASSERT_TRUE(game.click("Canvas/LevelPanel/LevelsPanel/1"));
    game.step(2);
    const eng::RgbaImage waiting = game.picture("loading");
    EXPECT_EQ(bar_length(waiting), 0) << "the load begins 3 s after the press";
    EXPECT_GT(count(waiting, width / 4, height / 3, width * 3 / 4, height / 2, gold), 1500)
        << "LOADING";

    // The bar follows the load frame by frame (the full bar is drawn in the frame the next
    // scene takes over, so no picture of it is taken after).
    game.step(175);
    std::vector<int> lengths;
    while (game.scene() == "LevelSelection" && lengths.size() < 20) {
        game.step(1);
        const eng::RgbaImage shot = game.picture("loading_bar_" + std::to_string(lengths.size()));
        if (game.scene() == "LevelSelection")
            lengths.push_back(bar_length(shot));
    }
    const int full = 1000 * width / 1920;
    ASSERT_FALSE(lengths.empty());
    EXPECT_GT(lengths.back(), full / 5);
    EXPECT_LT(lengths.back(), full);
    EXPECT_TRUE(std::is_sorted(lengths.begin(), lengths.end()));
    const std::string next = game.scene();
    // The player selection when the build has it; until then play goes straight on.
    EXPECT_TRUE(next == "PlayerSelection" || next == "GamePlay") << next;
    game.step(30);
    game.picture("next_scene");
    EXPECT_EQ(game.ok({{"cmd", "session"}})["session"]["CurrentLevel"], 1);
    EXPECT_EQ(game.quit(), 0) << game.errors();
}

}  // namespace
