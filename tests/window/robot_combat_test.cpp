// The robot fighting in the real game's window, driven through the binary with play input: aim
// mode over a target (combat_aim.png), a punch mid-swing (combat_punch.png) and the energy ball
// on its way (combat_energy_ball.png), kept as artefacts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;
constexpr const char* robot = "Player_robot_components/Robot1";

struct Rgb {
    int r, g, b;
};

Rgb pixel(const eng::RgbaImage& img, int x, int y) {
    const std::uint8_t* p = img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return {p[0], p[1], p[2]};
}

// Pixels inside the rectangle (top row 0) that pass the test.
template <class Test>
int count(const eng::RgbaImage& img, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
            n += test(pixel(img, x, y)) ? 1 : 0;
    return n;
}

bool crosshair_red(const Rgb& p) {
    return p.r > 200 && p.g < 90 && p.b < 90;
}
bool energy_glow(const Rgb& p) {
    return p.b > 200 && p.g > 170 && p.r < 215;
}

class CombatWindow : public ::testing::Test {
  protected:
    eng::RgbaImage shot(DrivenWindow& zorva, const std::string& name) {
        const auto path = artifacts_dir() / name;
        std::filesystem::remove(path);
        zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
        eng::RgbaImage img = eng::load_png(path);
        EXPECT_EQ(img.width, width) << "no picture at " << path;
        return img;
    }
    void tap(DrivenWindow& zorva, const json& input_down, const json& input_up) {
        zorva.ok(input_down);
        zorva.ok({{"cmd", "step"}, {"frames", 1}});
        zorva.ok(input_up);
    }
};

TEST_F(CombatWindow, AimModeShowsTheGunAndTheRedCrosshairOverTheTarget) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-combat-aim", width, height);
    ASSERT_TRUE(zorva.started());
    // Robot 0 plays the first model, "Robot1".
    zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    zorva.ok({{"cmd", "instantiate"}, {"prefab", "DummyEnemy"}, {"position", {0.75, 0.0, -42.0}}});
    tap(zorva, {{"cmd", "input"}, {"key", "F"}, {"down", true}},
        {{"cmd", "input"}, {"key", "F"}, {"down", false}});
    // Aim starts level over the shoulder, at the target's chest.
    zorva.ok({{"cmd", "step"}, {"frames", 40}});
    const eng::RgbaImage img = shot(zorva, "combat_aim.png");
    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    // The crosshair, red over the target, near the middle of the screen.
    EXPECT_GT(
        count(img, width / 2 - 60, height / 2 - 60, width / 2 + 60, height / 2 + 60, crosshair_red),
        40);
}

TEST_F(CombatWindow, APunchMidSwingAndTheEnergyBallInFlightSeenFromTheSide) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-combat-side", width, height);
    ASSERT_TRUE(zorva.started());
    // Robot 0 plays the first model, "Robot1".
    zorva.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 2}});
    // The follow camera held at a viewpoint off the robot's right side.
    zorva.hold_camera_at({4.8, 1.9, -51.6}, {8.0, -72.0, 0.0});
    zorva.ok({{"cmd", "step"}, {"frames", 90}});
    // The ball thrown at a target further up the street, pictured on its way.
    zorva.ok({{"cmd", "instantiate"}, {"prefab", "DummyEnemy"}, {"position", {0.0, 0.0, -36.0}}});
    tap(zorva, {{"cmd", "input"}, {"key", "E"}, {"down", true}},
        {{"cmd", "input"}, {"key", "E"}, {"down", false}});
    zorva.ok({{"cmd", "step"}, {"frames", 63}});
    const eng::RgbaImage ball = shot(zorva, "combat_energy_ball.png");

    // Then a target right in front for a punch.
    zorva.ok({{"cmd", "step"}, {"frames", 60}});
    zorva.ok({{"cmd", "instantiate"}, {"prefab", "DummyEnemy"}, {"position", {0.0, 0.0, -48.85}}});
    // Taps of the attack control until one rolls the right jab, pictured as the fist goes out.
    std::string state;
    for (int attempt = 0; attempt < 16 && state != "Melee1"; ++attempt) {
        if (attempt > 0)
            zorva.ok({{"cmd", "step"}, {"frames", 40}});
        tap(zorva, {{"cmd", "input"}, {"button", "FireBullets"}, {"down", true}},
            {{"cmd", "input"}, {"button", "FireBullets"}, {"down", false}});
        state = zorva.ok({{"cmd", "get"},
                          {"path", robot},
                          {"component", "Animator"}})["components"][0]["fields"]["state"];
    }
    ASSERT_EQ(state, "Melee1");
    zorva.ok({{"cmd", "step"}, {"frames", 12}});
    shot(zorva, "combat_punch.png");

    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
    EXPECT_GT(count(ball, 0, 0, width, height, energy_glow), 30);
}

}  // namespace
