// The enemy kinds in the town in the real binary's window, set down where a level author would
// put them: the five kinds side by side (enemy_kinds.png), a boss fight with the boss's bar on
// the HUD (boss_fight.png), the red edge toward a gunner shooting from the right
// (damage_direction.png) and the low-health warning (low_health.png).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/fighting_driver.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;

// Red, or red laid over a light wall.
bool reddish(const Rgb& p) {
    return p.r > 120 && p.r > p.g + 50 && p.r > p.b + 50;
}

TEST(EnemyKindsWindow, EachKindInTheTownABossFightAndTheHitCues) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva(fresh_data("data-enemy-kinds"), width, height);
    ASSERT_TRUE(zorva.started());
    // Career level 4 has no enemies of its own.
    zorva.ok({{"cmd", "session_set"},
              {"fields",
               {{"CurrentLevel", 4},
                {"CurrentPlayer", 0},
                {"survivalMode", false},
                {"freeMode", false},
                {"fpsMode", false}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    zorva.click_control("Canvas/HUD/levelStart_instructionsObjective_panel/OkBtn");
    auto frames = [&](int n) { zorva.ok({{"cmd", "step"}, {"frames", n}}); };
    // Set down facing the robot; taken out again without counting for the level.
    auto place = [&](const char* prefab, const json& at) -> std::string {
        const std::string path = zorva.ok({{"cmd", "instantiate"},
                                           {"prefab", prefab},
                                           {"position", at},
                                           {"rotation", {0.0, 180.0, 0.0}}})["object"]["path"];
        zorva.ok({{"cmd", "set"},
                  {"path", path},
                  {"component", "damage_script_enemy"},
                  {"field", "reportsKill"},
                  {"value", false}});
        return path;
    };
    auto view_from = [&](const json& at, const json& rotation) {
        const json rigs = zorva.ok({{"cmd", "find"}, {"name", "CameraRig"}})["objects"];
        ASSERT_FALSE(rigs.empty());
        json views = json::array();
        if (!at.is_null())
            views.push_back(zorva.ok({{"cmd", "instantiate"},
                                      {"prefab", "Viewpoint"},
                                      {"position", at},
                                      {"rotation", rotation}})["object"]["path"]);
        if (!views.empty())
            zorva.ok({{"cmd", "set"},
                      {"path", rigs[0]["path"]},
                      {"component", "FollowCamera"},
                      {"field", "cameraSwitchView"},
                      {"value", views}});
        zorva.ok({{"cmd", "set"},
                  {"path", rigs[0]["path"]},
                  {"component", "FollowCamera"},
                  {"field", "Switch"},
                  {"value", views.empty() ? 0 : 1}});
    };
    auto alive = [&](const std::string& path) {
        return zorva.ok({{"cmd", "get"}, {"path", path}})["object"]["active"].get<bool>();
    };
    auto bring_down = [&](const std::string& path) {
        for (int i = 0; i < 200 && alive(path); ++i)
            zorva.ok({{"cmd", "send"}, {"path", path}, {"message", "SpecialAttackDamage"}});
    };
    frames(2);

    // Side by side across the street ahead of the robot, the boss behind them, seen from in
    // front of the robot.
    const char* kinds[] = {"EnemySnake", "EnemyRobot", "EnemyGunner", "EnemyBrute", "EnemyBoss"};
    const json places[] = {{-3.6, 0.0, -38.0},
                           {-1.6, 0.0, -38.0},
                           {0.6, 0.0, -38.0},
                           {3.0, 0.0, -38.0},
                           {1.0, 0.0, -32.0}};
    std::vector<std::string> lineup;
    for (int i = 0; i < 5; ++i)
        lineup.push_back(place(kinds[i], places[i]));
    view_from({0.0, 2.6, -47.5}, {4.0, 0.0, 0.0});
    frames(3);
    const eng::RgbaImage kinds_img = zorva.picture("enemy_kinds.png");
    ASSERT_EQ(kinds_img.width, width);
    // The gunner's sand hull and the boss's gold trim stand out of the grey street.
    EXPECT_GT(
        count(kinds_img, 0, 0, width, height,
              [](const Rgb& p) { return p.r > 130 && p.g > 105 && p.b < 90 && p.r > p.b + 50; }),
        150);

    // The boss and its gunner stay: the boss has seen the robot and its bar is on the HUD.
    for (const std::string& e : {lineup[0], lineup[1], lineup[3]})
        bring_down(e);
    view_from(nullptr, nullptr);
    frames(60);
    EXPECT_TRUE(
        zorva.ok({{"cmd", "get"}, {"path", "Canvas/HUD/BossHealth/Bar"}})["object"]["active"]);
    const eng::RgbaImage boss_img = zorva.picture("boss_fight.png");
    // The bar's violet fill at the top of the screen.
    EXPECT_GT(count(boss_img, width / 4, 0, width * 3 / 4, height / 3,
                    [](const Rgb& p) { return p.r > 120 && p.b > 90 && p.g < 70; }),
              1000);
    bring_down(lineup[4]);
    frames(2);
    EXPECT_FALSE(
        zorva.ok({{"cmd", "get"}, {"path", "Canvas/HUD/BossHealth/Bar"}})["object"]["active"]);

    // The view dragged round to the west: the gunner now shoots from the right of the screen,
    // and its right edge reddens when a shot lands.
    const std::string robot = zorva.ok(
        {{"cmd", "get"},
         {"path", "Player"},
         {"component", "Transformation_Handler"}})["components"][0]["fields"]["CurrentPlayer"];
    const std::string camera =
        zorva.ok({{"cmd", "get"},
                  {"path", robot},
                  {"component", "PlayerController"}})["components"][0]["fields"]["mainCam"];
    auto command = [&](const json& cmd) { return zorva.ok(cmd); };
    for (int turn = 0; turn < 200; ++turn) {
        if (std::abs(test::drag_view_towards(command, camera, {-30.0, 1.0, -50.0}, false)) < 3.0)
            break;
        frames(1);
    }
    zorva.ok({{"cmd", "input"}, {"axis", "Mouse X"}, {"value", 0.0}});
    auto health = [&] {
        return zorva
            .ok({{"cmd", "get"},
                 {"path", "Canvas/HUD/PlayerHealth"},
                 {"component", "Image"}})["components"][0]["fields"]["fillAmount"]
            .get<float>();
    };
    frames(60);
    const float before = health();
    for (int i = 0; i < 600 && health() >= before; ++i)
        frames(1);
    ASSERT_LT(health(), before) << "the gunner never hit";
    frames(2);
    const eng::RgbaImage hit_img = zorva.picture("damage_direction.png");
    // Which edge faces the gunner, from where the camera looks: 0 top (ahead), 1 right,
    // 2 bottom, 3 left.
    const json view = zorva.ok({{"cmd", "get"}, {"path", camera}})["object"];
    const json me = zorva.ok({{"cmd", "get"}, {"path", robot}})["object"]["position"];
    const json it = zorva.ok({{"cmd", "get"}, {"path", lineup[2]}})["object"]["position"];
    const double yaw = view["rotation"][1].get<double>() * std::numbers::pi / 180.0;
    const double dx = it[0].get<double>() - me[0].get<double>();
    const double dz = it[2].get<double>() - me[2].get<double>();
    const double ahead = dx * std::sin(yaw) + dz * std::cos(yaw);
    const double right_of = dx * std::cos(yaw) - dz * std::sin(yaw);
    const int facing = static_cast<int>(
        std::lround(std::atan2(right_of, ahead) / (std::numbers::pi / 2.0) + 4.0) % 4);
    const json glow = zorva.ok({{"cmd", "get"},
                                {"path", "DamageCues"},
                                {"component", "Damage_Cues"}})["components"][0]["fields"]["glow"];
    for (int e = 0; e < 4; ++e)
        EXPECT_GE(glow[facing].get<float>(), glow[e].get<float>()) << glow.dump() << " " << facing;
    // The band on that edge of the picture, against the one across from it.
    auto band = [&](int edge) {
        switch (edge) {
            case 0:
                return count(hit_img, width / 4, 0, width * 3 / 4, 30, reddish);
            case 1:
                return count(hit_img, width - 30, height / 4, width, height * 3 / 4, reddish);
            case 2:
                return count(hit_img, width / 4, height - 30, width * 3 / 4, height, reddish);
            default:
                return count(hit_img, 0, height / 4, 30, height * 3 / 4, reddish);
        }
    };
    EXPECT_GT(band(facing), 2000);
    EXPECT_GT(band(facing), 3 * band((facing + 2) % 4) + 500);
    bring_down(lineup[2]);
    frames(60);

    // Low on health: the red frame and the warning.
    zorva.ok({{"cmd", "set"},
              {"path", "Canvas/HUD/PlayerHealth"},
              {"component", "Image"},
              {"field", "fillAmount"},
              {"value", 0.2}});
    frames(20);
    EXPECT_TRUE(zorva.ok({{"cmd", "get"}, {"path", "DamageCues/LowHealth"}})["object"]["active"]);
    const eng::RgbaImage low_img = zorva.picture("low_health.png");
    EXPECT_GT(count(low_img, 0, height / 4, 30, height * 3 / 4, reddish), 1500);
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
}

}  // namespace
