// The settings screen in the real game's window, with a player's devices only: opened from the
// pause menu, Jump rebound to K by pressing K on its key button, then after resuming K jumps and
// space no longer does. At the largest text size every page is pictured (settings_*.png under
// the build's artefacts) for a look that nothing is clipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 1280, height = 720;
constexpr const char* robot = "Player_robot_components/Robot1";
constexpr const char* card = "Canvas/SettingsMenu/Card/";

class SettingsWindow : public ::testing::Test {
  protected:
    std::unique_ptr<DrivenWindow> zorva;

    // The game, in the virtual X server's child only, on a fresh data folder of its own.
    void launch(const std::string& data) {
        std::filesystem::remove_all(artifacts_dir() / data);
        zorva = std::make_unique<DrivenWindow>(data, width, height);
    }

    bool shown(const std::string& path) {
        const json a = zorva->ask({{"cmd", "ui"}, {"under", path}});
        return a.value("ok", false) && !a["elements"].empty();
    }
    // The first text under a path.
    std::string text_of(const std::string& path) {
        const json answer = zorva->ok({{"cmd", "ui"}, {"under", path}});
        for (const json& e : answer["elements"])
            if (e.value("kind", "") == "Text")
                return e["text"];
        return "(no text)";
    }
    // A click in the middle of a control, as the mouse makes it.
    void click(const std::string& path) {
        const json elements = zorva->ok({{"cmd", "ui"}, {"under", path}})["elements"];
        ASSERT_FALSE(elements.empty()) << path << " is not on screen";
        const json r = elements[0]["rect"];
        zorva->ok({{"cmd", "pointer"},
                   {"x", r[0].get<float>() + r[2].get<float>() / 2.0f},
                   {"y", r[1].get<float>() + r[3].get<float>() / 2.0f}});
        step(2);
    }
    void press(const char* key) {
        zorva->ok({{"cmd", "key"}, {"key", key}, {"action", "press"}});
        step(2);
    }
    void step(int frames) { zorva->ok({{"cmd", "step"}, {"frames", frames}}); }
    float height_of_robot() {
        return zorva->ok({{"cmd", "get"}, {"path", robot}})["object"]["position"][1].get<float>();
    }
    // The highest the robot gets within half a second of a key's press.
    float rise_after(const char* key) {
        const float ground = height_of_robot();
        zorva->ok({{"cmd", "key"}, {"key", key}, {"action", "press"}});
        float top = ground;
        for (int i = 0; i < 10; ++i) {
            step(3);
            top = std::max(top, height_of_robot());
        }
        step(60);  // down again
        return top - ground;
    }
    // Pages on through the rows until `path` shows; false when it never does.
    bool page_to(const std::string& path) {
        for (int i = 0; i < 12 && !shown(path); ++i) {
            if (!shown(std::string(card) + "NextBtn"))
                return false;
            click(std::string(card) + "NextBtn");
        }
        return shown(path);
    }
    void picture(const std::string& name) {
        const auto path = artifacts_dir() / ("settings_" + name + ".png");
        std::filesystem::remove(path);
        zorva->ok({{"cmd", "screenshot"}, {"path", path.string()}});
        EXPECT_EQ(eng::load_png(path).width, width) << "no picture at " << path;
    }
};

TEST_F(SettingsWindow, JumpReboundToKFromThePauseMenuJumpsOnKAfterResuming) {
    ZORVA_RUN_IN_XVFB();
    launch("data-settings-rebind");
    ASSERT_TRUE(zorva->started());
    zorva->ok({{"cmd", "ads"}, {"online", false}});
    // Robot 0 is the first model's robot, Robot1.
    zorva->ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva->ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(60);
    ASSERT_GT(rise_after("Space"), 0.3f) << "space jumps before the change";

    press("Escape");
    click("Canvas/PauseMenu/SettingsBtn");
    ASSERT_TRUE(shown("Canvas/SettingsMenu"));
    click(std::string(card) + "Tabs/CONTROLS");
    const std::string jump_key = std::string(card) + "Rows/Binding Jump/Key 1";
    ASSERT_TRUE(page_to(jump_key));
    click(jump_key);
    EXPECT_EQ(text_of(jump_key), "Press a key");
    press("K");
    EXPECT_EQ(text_of(jump_key), "K");
    EXPECT_EQ(text_of(std::string(card) + "Notice"), "Jump is now on K");
    EXPECT_EQ(zorva->ok({{"cmd", "prefs"}})["prefs"]["Binding.Jump"], "K,|A");
    // The back key leaves the settings for the pause menu, and again resumes.
    press("Escape");
    EXPECT_FALSE(shown("Canvas/SettingsMenu"));
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    press("Escape");
    EXPECT_FALSE(shown("Canvas/PauseMenu"));
    step(30);

    EXPECT_GT(rise_after("K"), 0.3f) << "K jumps";
    EXPECT_LT(rise_after("Space"), 0.05f) << "space no longer does";
    EXPECT_EQ(zorva->finish(), 0) << zorva->error_output();
}

TEST_F(SettingsWindow, EveryPageAtTheLargestTextSize) {
    ZORVA_RUN_IN_XVFB();
    launch("data-settings-pictures");
    ASSERT_TRUE(zorva->started());
    zorva->ok({{"cmd", "ads"}, {"online", false}});
    zorva->ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    step(30);
    press("Escape");
    click("Canvas/PauseMenu/SettingsBtn");
    click(std::string(card) + "Tabs/ACCESSIBILITY");
    const std::string larger = std::string(card) + "Rows/TextSize/Next";
    click(larger);
    click(larger);
    EXPECT_EQ(zorva->ok({{"cmd", "prefs"}})["prefs"]["TextSize"], 2);
    for (const char* page : {"AUDIO", "VIDEO", "CONTROLS", "ACCESSIBILITY"}) {
        click(std::string(card) + "Tabs/" + page);
        for (int n = 1; n <= 8; ++n) {
            picture(std::string(page) + "_" + std::to_string(n));
            if (!shown(std::string(card) + "NextBtn"))
                break;
            const json before =
                zorva->ok({{"cmd", "ui"}, {"under", std::string(card) + "PageText"}});
            click(std::string(card) + "NextBtn");
            const json after =
                zorva->ok({{"cmd", "ui"}, {"under", std::string(card) + "PageText"}});
            if (before == after)
                break;
        }
    }
    EXPECT_EQ(zorva->finish(), 0) << zorva->error_output();
}

}  // namespace
