// The way from the menu into play in the real game's window: PLAY, the mode panel, career, the
// sky panel with its pictures, the level panel with level 1 open and highlighted, the loading
// overlay and its bar, then the next scene. Pictures kept as level_selection_<step>.png under
// the artefacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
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
    explicit Game(const std::string& data) : zorva_(fresh_data(data), width, height) {}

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
    // A first launch: consent, the splash, the menu, PLAY.
    void to_level_selection() {
        ASSERT_TRUE(started());
        step(5);
        ASSERT_EQ(scene(), "Consent");
        ASSERT_TRUE(click("Canvas/Consent/Dialog/Box/YesBtn"));
        step(200);
        ASSERT_EQ(scene(), "MainMenu");
        close_ad();
        ASSERT_TRUE(click("Canvas/Buttons/PlayBtn"));
        step(2);
        ASSERT_EQ(scene(), "LevelSelection");
        step(10);
        close_ad();
        step(2);
    }
    // Where an image is on the screen, in pixels with the top row 0: {x0, y0, x1, y1}.
    std::array<int, 4> image_at(const std::string& path) {
        const json answer = ok({{"cmd", "ui"}, {"under", path}});
        for (const json& e : answer["elements"])
            if (e["path"] == path && e["kind"] == "Image") {
                const json& r = e["rect"];
                const int x = r[0].get<int>(), y = r[1].get<int>();
                const int w = r[2].get<int>(), h = r[3].get<int>();
                return {x, height - y - h, x + w, height - y};
            }
        ADD_FAILURE() << "no image at " << path;
        return {0, 0, 0, 0};
    }
    bool started() const { return zorva_.started(); }
    int quit() { return zorva_.finish(); }
    std::string errors() { return zorva_.error_output(); }

  private:
    DrivenWindow zorva_;
};

// The panels keep clear of the banner strip at the top (online, ads on): centred pieces sit
// half of it lower than on the whole screen.
constexpr int strip = 150 * height / 1080;

// The gold of the loading bar's row, in screen pixels.
int bar_length(const eng::RgbaImage& img) {
    const int y = height / 2 + 60 * height / 1080 + strip / 2;
    return count(img, 0, y - 3, width, y + 3, gold) / 6;
}

TEST(LevelSelectionWindow, MenuPlayCareerSkyLevelOneLoadsOnUnderTheLoadingBar) {
    ZORVA_RUN_IN_XVFB();
    Game game("data-level-selection");
    ASSERT_NO_FATAL_FAILURE(game.to_level_selection());

    const eng::RgbaImage modes = game.picture("modes");
    EXPECT_GT(count(modes, width / 4, 0, width * 3 / 4, strip + height / 4, gold), 2000)
        << "the title";
    // Four cards, each with its coloured band: the gold one the career's.
    EXPECT_GT(count(modes, 40, height / 4, width / 4, height / 2, gold), 500);
    // Each card's name on one line, clear of the band above it: just under the band only the
    // card's dark face shows.
    for (const char* card : {"CareerBtn", "SurvivalBtn", "FpsBtn", "FreeRoamBtn"}) {
        const std::array<int, 4> band =
            game.image_at(std::string("Canvas/ModePanel/") + card + "/Band");
        EXPECT_EQ(count(modes, band[0], band[3] + 2, band[2], band[3] + 8,
                        [](const Rgb& p) {
                            return std::max({p.r, p.g, p.b}) > 120;
                        }),
                  0)
            << card;
    }

    ASSERT_TRUE(game.click("Canvas/ModePanel/CareerBtn"));
    game.step(2);
    const eng::RgbaImage skies = game.picture("skies");
    // The day picture's blue sky and the dusk picture's orange horizon.
    const auto in = [](const eng::RgbaImage& img, std::array<int, 4> r,
                       const std::function<bool(const Rgb&)>& pred) {
        return count(img, r[0], r[1], r[2], r[3], pred);
    };
    const std::array<int, 4> day = game.image_at("Canvas/SkyPanel/Sky0/Preview");
    const std::array<int, 4> dusk = game.image_at("Canvas/SkyPanel/Sky1/Preview");
    const int picture = (day[2] - day[0]) * (day[3] - day[1]);
    EXPECT_GT(picture, 10000);
    EXPECT_GT(in(skies, day, sky_blue), picture / 3);
    EXPECT_GT(in(skies, dusk, dusk_orange), picture / 10);
    EXPECT_EQ(in(skies, dusk, sky_blue), 0);

    ASSERT_TRUE(game.click("Canvas/SkyPanel/Sky0"));
    game.step(2);
    const eng::RgbaImage levels = game.picture("levels");
    // Level 1 lit gold; the rest locked and dark.
    const std::array<int, 4> first = game.image_at("Canvas/LevelPanel/LevelsPanel/1");
    EXPECT_GT(in(levels, first, gold), (first[2] - first[0]) * (first[3] - first[1]) / 2);
    for (const char* n : {"2", "7", "20"})
        EXPECT_EQ(
            in(levels, game.image_at(std::string("Canvas/LevelPanel/LevelsPanel/") + n), gold), 0)
            << "level " << n;
    EXPECT_FALSE(game.click("Canvas/LevelPanel/LevelsPanel/2")) << "locked";

    ASSERT_TRUE(game.click("Canvas/LevelPanel/LevelsPanel/1"));
    game.step(2);
    const eng::RgbaImage waiting = game.picture("loading");
    const int full = 1000 * width / 1920;
    // The load begins 3 s after the press; the bar fills its first half over the wait.
    EXPECT_LT(bar_length(waiting), full / 20) << "just pressed";
    EXPECT_GT(count(waiting, width / 4, height / 3 + strip / 2, width * 3 / 4,
                    height / 2 + strip / 2, gold),
              1500)
        << "LOADING";

    // The bar follows the wait, then the load frame by frame (the full bar is drawn in the frame
    // the next scene takes over, so no picture of it is taken after).
    game.step(175);
    std::vector<int> lengths;
    while (game.scene() == "LevelSelection" && lengths.size() < 20) {
        game.step(1);
        const eng::RgbaImage shot = game.picture("loading_bar_" + std::to_string(lengths.size()));
        if (game.scene() == "LevelSelection")
            lengths.push_back(bar_length(shot));
    }
    ASSERT_FALSE(lengths.empty());
    EXPECT_GT(lengths.front(), full * 2 / 5) << "the wait filled the bar's first half";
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

bool crosshair_green(const Rgb& p) {
    return p.g > 200 && p.r < 120 && p.b < 140;
}
bool robot_blue(const Rgb& p) {
    return p.b > 150 && p.r < 90 && p.b > p.g + 60;
}

TEST(LevelSelectionWindow, FirstPersonPlaysTheCareerLevelFromTheRobotsEyes) {
    ZORVA_RUN_IN_XVFB();
    Game game("data-level-selection-first-person");
    ASSERT_NO_FATAL_FAILURE(game.to_level_selection());
    ASSERT_TRUE(game.click("Canvas/ModePanel/FpsBtn"));
    game.step(1);
    ASSERT_TRUE(game.click("Canvas/SkyPanel/Sky1"));
    game.step(1);
    ASSERT_TRUE(game.click("Canvas/LevelPanel/LevelsPanel/1"));
    game.step(200);
    ASSERT_NE(game.scene(), "LevelSelection");
    const json session = game.ok({{"cmd", "session"}})["session"];
    EXPECT_EQ(session["CurrentLevel"], 1);
    EXPECT_EQ(session["fpsMode"], true);
    EXPECT_EQ(session["skyIndex"], 1);
    // The player selection comes first: robot 0 is owned, play goes on.
    ASSERT_EQ(game.scene(), "PlayerSelection");
    game.close_ad();
    ASSERT_TRUE(game.click("Canvas/Selection/PlayBtn"));
    game.step(10);
    ASSERT_EQ(game.scene(), "GamePlay");
    game.step(30);
    game.close_ad();
    game.step(30);
    const eng::RgbaImage view = game.picture("first_person");
    const int cx = width / 2, cy = height / 2;
    EXPECT_GT(count(view, cx - 20, cy - 20, cx + 20, cy + 20, crosshair_green), 30)
        << "the crosshair in the centre";
    EXPECT_LT(count(view, width / 3, height / 4, width * 2 / 3, height, robot_blue), 200)
        << "no robot seen from behind";
}

}  // namespace
