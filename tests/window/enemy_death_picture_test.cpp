// The sentry of career level 2 shot down in the real binary's window with play input (aim mode,
// the view dragged onto it, four shots): its explosion, with the coin or health pack it dropped
// floating above the blast; kept as enemy_death.png.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fighting_driver.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;
constexpr const char* sentry = "Levels/Level 2/Enemy 1";

TEST(EnemyDeathWindow, TheShotSentryExplodesAndLeavesItsDrop) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva(fresh_data("data-enemy-death"), width, height);
    ASSERT_TRUE(zorva.started());
    zorva.ok({{"cmd", "session_set"},
              {"fields",
               {{"CurrentLevel", 2},
                {"CurrentPlayer", 0},
                {"survivalMode", false},
                {"freeMode", false},
                {"fpsMode", false}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    // The briefing read, as a player taps its button.
    zorva.click_control("Canvas/HUD/levelStart_instructionsObjective_panel/OkBtn");
    zorva.ok({{"cmd", "step"}, {"frames", 2}});
    auto command = [&](const json& cmd) { return zorva.ok(cmd); };
    auto frames = [&](int n) { zorva.ok({{"cmd", "step"}, {"frames", n}}); };
    auto get = [&](const std::string& path, const char* component) {
        return zorva.ok(
            {{"cmd", "get"}, {"path", path}, {"component", component}})["components"][0]["fields"];
    };
    const std::string robot = get("Player", "Transformation_Handler")["CurrentPlayer"];
    for (bool down : {true, false}) {
        zorva.ok({{"cmd", "input"}, {"key", "F"}, {"down", down}});
        frames(2);
    }
    const std::string camera = get(robot, "PlayerController")["mainCam"];
    json place;
    for (int look = 0; look < 400; ++look) {
        place = zorva.ok({{"cmd", "get"}, {"path", sentry}})["object"];
        if (!place["active"].get<bool>())
            break;
        json chest = place["position"];
        chest[1] = chest[1].get<double>() + 1.2;
        test::drag_view_towards(command, camera, chest, true);
        frames(2);
        if (get(robot, "PlayerController")["Target"] != sentry)
            continue;
        // The shot lands as the control goes down; the picture follows the death closely.
        zorva.ok({{"cmd", "input"}, {"button", "Fire1"}, {"down", true}});
        frames(1);
        zorva.ok({{"cmd", "input"}, {"button", "Fire1"}, {"down", false}});
        place = zorva.ok({{"cmd", "get"}, {"path", sentry}})["object"];
        if (!place["active"].get<bool>())
            break;
        frames(3);
    }
    ASSERT_FALSE(place["active"].get<bool>()) << "the sentry still stands";
    for (const char* axis : {"Mouse X", "Mouse Y"})
        zorva.ok({{"cmd", "input"}, {"axis", axis}, {"value", 0.0}});
    // Out of aim mode, the follow camera is held off to the side: the fireball at its height
    // and the drop above it.
    for (bool down : {true, false}) {
        zorva.ok({{"cmd", "input"}, {"key", "F"}, {"down", down}});
        frames(1);
    }
    const json at = place["position"];
    const std::string view =
        zorva.ok({{"cmd", "instantiate"},
                  {"prefab", "Viewpoint"},
                  {"position", {at[0].get<double>() + 2.0, 3.0, at[2].get<double>() - 9.0}},
                  {"rotation", {8.0, -12.5, 0.0}}})["object"]["path"];
    const json rigs = zorva.ok({{"cmd", "find"}, {"name", "CameraRig"}})["objects"];
    ASSERT_FALSE(rigs.empty());
    for (const auto& [field, value] :
         {std::pair<const char*, json>{"cameraSwitchView", {view}}, {"Switch", 1}})
        zorva.ok({{"cmd", "set"},
                  {"path", rigs[0]["path"]},
                  {"component", "FollowCamera"},
                  {"field", field},
                  {"value", value}});
    frames(1);
    const eng::RgbaImage img = zorva.picture("enemy_death.png");
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    ASSERT_EQ(img.width, width);
    // Fire: bright orange in the middle of the view.
    const int fire = count(img, width / 4, height / 6, width * 3 / 4, height * 5 / 6,
                           [](const Rgb& p) { return p.r > 200 && p.g > 90 && p.b < 120; });
    EXPECT_GT(fire, 1500);
    // The drop above it: a gold coin, or a white pack with its red cross.
    const int gold = count(img, width / 4, 0, width * 3 / 4, height / 2,
                           [](const Rgb& p) { return p.r > 200 && p.g > 150 && p.b < 90; });
    const int cross = count(img, width / 4, 0, width * 3 / 4, height / 2,
                            [](const Rgb& p) { return p.r > 180 && p.g < 60 && p.b < 60; });
    EXPECT_TRUE(gold > 400 || cross > 40) << gold << " gold, " << cross << " red";
}

}  // namespace
