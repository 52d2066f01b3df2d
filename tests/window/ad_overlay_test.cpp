// Full-screen ads in the real game's window, played with a player's devices only (mouse clicks
// and keys through the window's event queue): drawn over the game, closed by their close control
// or the back key, and the game answering again afterwards. Pictures of the HUD, the pause
// menu, an interstitial and the exit dialog are kept as artefacts.
#include <gtest/gtest.h>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/support/zorva_process.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 800, height = 450;

struct Rgb {
    int r, g, b;
    int brightness() const { return r + g + b; }
};

// Screen pixels have their origin at the bottom-left; picture rows run from the top.
Rgb pixel(const eng::RgbaImage& img, float x, float y) {
    const int px = static_cast<int>(x), py = img.height - 1 - static_cast<int>(y);
    const std::uint8_t* p = img.pixels.data() + (static_cast<std::size_t>(py) * img.width + px) * 4;
    return {p[0], p[1], p[2]};
}

// Mean brightness of a rectangle (screen pixels).
double mean_brightness(const eng::RgbaImage& img, float x0, float y0, float x1, float y1) {
    double sum = 0.0;
    int n = 0;
    for (float y = y0; y < y1; y += 2.0f)
        for (float x = x0; x < x1; x += 2.0f, ++n)
            sum += pixel(img, x, y).brightness();
    return n > 0 ? sum / n : 0.0;
}

class AdOverlayWindow : public ::testing::Test {
  protected:
    std::unique_ptr<test::ZorvaProcess> zorva;

    void start(const std::string& name) {
        const auto data = artifacts_dir() / ("data-ads-" + name);
        std::filesystem::remove_all(data);
        zorva = std::make_unique<test::ZorvaProcess>(std::vector<std::string>{
            "--drive", "--data-dir", data.string(), "--screenshot-dir", artifacts_dir().string(),
            "--scene", "GamePlay", "--width", std::to_string(width), "--height",
            std::to_string(height), "--frame-cap", "0", "--no-vsync"});
        ASSERT_TRUE(zorva->started());
    }
    void finish() {
        zorva->close_input();
        EXPECT_EQ(zorva->wait(), 0) << zorva->error_output();
    }
    json ok(const json& cmd) {
        json a = zorva->command(cmd);
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    void step(double seconds) { ok({{"cmd", "step"}, {"seconds", seconds}}); }
    json showing() { return ok({{"cmd", "ads_state"}})["showing"]; }
    bool active(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["active"];
    }
    float time_scale() { return ok({{"cmd", "time"}})["time_scale"]; }
    int coins() { return ok({{"cmd", "save"}})["save"]["Coins"]; }

    // A left click at a point, as the mouse makes it.
    void click_at(float x, float y) {
        ok({{"cmd", "pointer"}, {"x", x}, {"y", y}, {"action", "click"}});
    }
    // A click in the middle of a control, found where the screen shows it.
    void click_control(const std::string& path) {
        json elements = ok({{"cmd", "ui"}, {"under", path}})["elements"];
        ASSERT_FALSE(elements.empty()) << path;
        const json r = elements[0]["rect"];  // x, y, width, height
        click_at(r[0].get<float>() + r[2].get<float>() / 2.0f,
                 r[1].get<float>() + r[3].get<float>() / 2.0f);
    }
    void press_key(const std::string& key) {
        ok({{"cmd", "key"}, {"key", key}, {"action", "press"}});
    }
    void click_close_control() {
        const json ad = showing();
        ASSERT_TRUE(ad.is_object());
        ASSERT_TRUE(ad["close"].is_object()) << ad.dump();
        const json r = ad["close"];
        click_at(r["x"].get<float>() + r["width"].get<float>() / 2.0f,
                 r["y"].get<float>() + r["height"].get<float>() / 2.0f);
    }
    eng::RgbaImage picture(const std::string& name) {
        const auto path = artifacts_dir() / (name + ".png");
        std::filesystem::remove(path);
        ok({{"cmd", "screenshot"}, {"path", path.string()}});
        eng::RgbaImage img = eng::load_png(path);
        EXPECT_EQ(img.width, width) << "no picture at " << path;
        return img;
    }
    // Loaded ads, so the first pause shows one.
    void wait_for_ads() {
        for (int i = 0; i < 20; ++i) {
            if (ok({{"cmd", "ads_state"}})["google"]["interstitial_loaded"] == true)
                return;
            step(0.25);
        }
        FAIL() << "no interstitial loaded";
    }
};

TEST_F(AdOverlayWindow, PauseShowsAnInterstitialThatItsCloseControlCloses) {
    ZORVA_RUN_IN_XVFB();
    start("pause");
    // The pause and the exit each with its ad: the router's pace has tests of its own.
    ok({{"cmd", "ads"}, {"interstitial_interval", 0}});
    wait_for_ads();
    const eng::RgbaImage hud = picture("hud");

    click_control("Canvas/HUD/PauseBtn");
    const json ad = showing();
    ASSERT_TRUE(ad.is_object()) << "the pause asks for an interstitial";
    EXPECT_EQ(ad["kind"], "interstitial");
    EXPECT_TRUE(ok({{"cmd", "ads_state"}})["input_blocked"]);
    const eng::RgbaImage shown = picture("interstitial");

    // The backdrop dims the game along the screen's edge, outside the ad's card.
    const double before = mean_brightness(hud, 0, 0, 20, height);
    const double after = mean_brightness(shown, 0, 0, 20, height);
    EXPECT_LT(after, before * 0.35) << before << " -> " << after;
    // The close control: a white disc with a dark mark in its middle.
    const json r = ad["close"];
    const float cx = r["x"].get<float>() + r["width"].get<float>() / 2.0f;
    const float cy = r["y"].get<float>() + r["height"].get<float>() / 2.0f;
    const float reach = r["width"].get<float>() * 0.38f;
    for (auto [dx, dy] : {std::pair{reach, 0.0f}, {-reach, 0.0f}, {0.0f, reach}, {0.0f, -reach}})
        EXPECT_GT(pixel(shown, cx + dx, cy + dy).brightness(), 3 * 220) << dx << "," << dy;
    EXPECT_LT(pixel(shown, cx, cy).brightness(), 3 * 80);

    // A click beside the control does nothing; on it, the ad goes.
    click_at(cx - r["width"].get<float>() * 3.0f, cy);
    EXPECT_TRUE(showing().is_object());
    click_close_control();
    EXPECT_TRUE(showing().is_null());
    EXPECT_FALSE(ok({{"cmd", "ads_state"}})["input_blocked"]);
    EXPECT_TRUE(active("Canvas/PauseMenu"));
    picture("pause_menu");

    click_control("Canvas/PauseMenu/ResumeBtn");
    EXPECT_FALSE(active("Canvas/PauseMenu"));
    EXPECT_EQ(time_scale(), 1.0f);

    // The exit dialog, over its own ad.
    wait_for_ads();
    click_control("Canvas/HUD/ExitBtn");
    click_close_control();
    EXPECT_TRUE(active("Canvas/GameExit"));
    picture("exit_dialog");
    click_control("Canvas/GameExit/NoBtn");
    EXPECT_FALSE(active("Canvas/GameExit"));
    EXPECT_EQ(time_scale(), 1.0f);
    finish();
}

TEST_F(AdOverlayWindow, EscapePausesClosesTheAdAndResumes) {
    ZORVA_RUN_IN_XVFB();
    start("escape");
    wait_for_ads();
    press_key("Escape");
    EXPECT_TRUE(active("Canvas/PauseMenu"));
    ASSERT_TRUE(showing().is_object());
    // The ad takes the key: it closes and the pause menu stays.
    press_key("Escape");
    EXPECT_TRUE(showing().is_null());
    EXPECT_TRUE(active("Canvas/PauseMenu"));
    click_control("Canvas/PauseMenu/ResumeBtn");
    EXPECT_FALSE(active("Canvas/PauseMenu"));
    EXPECT_EQ(time_scale(), 1.0f);

    // With no ad to show, the key opens and closes the menu by itself.
    ok({{"cmd", "ads"}, {"online", false}});
    press_key("Escape");
    EXPECT_TRUE(active("Canvas/PauseMenu"));
    EXPECT_EQ(time_scale(), 0.0f);
    press_key("Escape");
    EXPECT_FALSE(active("Canvas/PauseMenu"));
    EXPECT_EQ(time_scale(), 1.0f);
    finish();
}

TEST_F(AdOverlayWindow, RewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    ZORVA_RUN_IN_XVFB();
    start("rewarded");
    // Two-second videos; the second network stays away at first, so the first one's skippable
    // video plays.
    ok({{"cmd", "ads"}, {"network", "unity"}, {"online", false}});
    ok({{"cmd", "ads"}, {"video_length", 2.0}});
    ok({{"cmd", "session_set"},
        {"fields",
         {{"CurrentLevel", 3}, {"freeMode", false}, {"survivalMode", false}, {"fpsMode", false}}}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    ok({{"cmd", "call"},
        {"path", "DontDestroyOnLoad/AdmobAdsController"},
        {"component", "AdmobAdsController"},
        {"op", "RequestRewardBasedVideo"}});
    // The level's five objectives done; the result screen comes with an interstitial.
    for (int i = 0; i < 5; ++i)
        ok({{"cmd", "call"},
            {"path", "ZorvaDemo"},
            {"component", "ZorvaDemo"},
            {"op", "TaskComplete"}});
    for (int i = 0; i < 60 && showing().is_null(); ++i)
        step(0.25);
    ASSERT_TRUE(active("Canvas/LevelComplete"));
    ASSERT_TRUE(showing().is_object());
    click_close_control();
    const int before = coins();
    const int earned = std::stoi(ok({{"cmd", "get"},
                                     {"path", "Canvas/LevelComplete/EarnedCoins"},
                                     {"component", "Text"}})["components"][0]["fields"]["text"]
                                     .get<std::string>());
    ASSERT_GT(earned, 0);

    // Closed at once: skipped, nothing paid.
    ASSERT_EQ(ok({{"cmd", "ads_state"}})["google"]["rewarded_loaded"], true);
    click_control("Canvas/LevelComplete/DoubleBtn");
    json video = showing();
    ASSERT_TRUE(video.is_object());
    EXPECT_EQ(video["kind"], "rewarded");
    EXPECT_EQ(video["network"], "google");
    picture("rewarded_video");
    click_close_control();
    EXPECT_TRUE(showing().is_null());
    step(0.5);
    EXPECT_EQ(coins(), before);

    // The second network's video cannot be skipped: no close control, and the back key does
    // nothing, until it has run its length; then closing it pays, once.
    ok({{"cmd", "ads"}, {"network", "unity"}, {"online", true}});
    for (int i = 0; i < 20 && ok({{"cmd", "ads_state"}})["unity"]["rewarded_ready"] != true; ++i)
        step(0.25);
    click_control("Canvas/LevelComplete/DoubleBtn");
    video = showing();
    ASSERT_TRUE(video.is_object());
    EXPECT_EQ(video["network"], "unity");
    EXPECT_TRUE(video["close"].is_null());
    press_key("Escape");
    EXPECT_TRUE(showing().is_object());
    step(2.1);
    EXPECT_EQ(showing()["countdown"], "Reward earned");
    click_close_control();
    EXPECT_TRUE(showing().is_null());
    step(0.5);
    EXPECT_EQ(coins(), before + earned);
    step(1.0);
    EXPECT_EQ(coins(), before + earned);
    finish();
}

}  // namespace
