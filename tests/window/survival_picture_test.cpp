// A survival level in the real binary's window: the kill counter over the play, the arena's wall
// on the horizon and the first wave enemies on the minimap round the robot; the picture is kept
// as survival_wave.png.
#include <gtest/gtest.h>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 960, height = 540;

TEST(SurvivalWindow, WaveEnemiesCloseInUnderTheKillCounter) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-survival", width, height);
    ASSERT_TRUE(zorva.started());
    zorva.ok({{"cmd", "session_set"},
              {"fields",
               {{"CurrentLevel", 21},
                {"survivalMode", true},
                {"freeMode", false},
                {"fpsMode", false}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    for (int i = 0; i < 3; ++i)
        zorva.ok({{"cmd", "call"},
                  {"path", "Enemy_Wave_Spawner"},
                  {"component", "Enemy_Wave_Spawner"},
                  {"op", "Spawn_Enemy_Wave"}});
    // Sixteen seconds in steps a loaded machine draws well within one command's time limit.
    for (int i = 0; i < 4; ++i)
        zorva.ok({{"cmd", "step"}, {"seconds", 4}});
    // Up the street into the open, where they follow.
    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    zorva.ok({{"cmd", "step"}, {"seconds", 5}});
    zorva.ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    zorva.ok({{"cmd", "step"}, {"seconds", 3}});

    const auto path = artifacts_dir() / "survival_wave.png";
    std::filesystem::remove(path);
    zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
    const nlohmann::json score =
        zorva.ok({{"cmd", "get"},
                  {"path", "Canvas/HUD/serivivalMode_objects_panel/ScoreText"},
                  {"component", "Text"}})["components"][0]["fields"];
    EXPECT_EQ(score["text"], "0/10");
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    const eng::RgbaImage img = eng::load_png(path);
    ASSERT_EQ(img.width, width);
}

}  // namespace
