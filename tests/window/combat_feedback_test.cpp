// What a fight looks like in the real game's window, with play input only: the robot aims over
// its shoulder at an enemy across the street and fires one shot; the pictures show the muzzle
// flash with the tracer leaving it and the enemy's flash (combat_feedback_shot.png), then the
// sparks where the tracer struck the enemy (combat_feedback_impact.png). Then the robot stands with
// its back to a building: the camera, pushed against the wall, stays in front of it
// (combat_feedback_wall.png).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/fighting_driver.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;
constexpr const char* robot = "Player_robot_components/Robot1";
constexpr const char* aim_rig = "Player_robot_components/Robot1/AimCameraMount/CameraRig";

// Fire, flash and sparks: hot yellow-orange light.
bool hot(const Rgb& p) {
    return p.r > 235 && p.g > 140 && p.b < 200 && p.r - p.b > 70;
}
// Sparks over the enemy's dull red: bright orange to yellow, not its red nor the crosshair's.
bool spark(const Rgb& p) {
    return p.r > 230 && p.g > 100 && p.b < 200;
}
// The struck enemy's body lit up near white (its own colour is a dull red).
bool flashed(const Rgb& p) {
    return p.r > 225 && p.g > 190 && p.b > 150;
}
// The robot's blue armour.
bool armour(const Rgb& p) {
    return p.b > 120 && p.r < 70 && p.g < 120 && p.b > p.g + 60;
}

class FeedbackWindow {
  public:
    explicit FeedbackWindow(DrivenWindow& z) : zorva(z) {}
    json ok(const json& cmd) { return zorva.ok(cmd); }
    void frames(int n) { ok({{"cmd", "step"}, {"frames", n}}); }
    void axis(const char* name, double v) { ok({{"cmd", "input"}, {"axis", name}, {"value", v}}); }
    void key(const char* k, bool down) { ok({{"cmd", "input"}, {"key", k}, {"down", down}}); }
    json fields(const std::string& path, const char* component) {
        return ok(
            {{"cmd", "get"}, {"path", path}, {"component", component}})["components"][0]["fields"];
    }
    json position(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    double yaw(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["rotation"][1].get<double>();
    }
    eng::RgbaImage picture(const std::string& moment) {
        return zorva.picture("combat_feedback_" + moment + ".png");
    }
    // The crosshair's centre in picture coordinates (top row 0).
    std::pair<int, int> crosshair() {
        const json r =
            ok({{"cmd", "ui"}, {"under", "RobotControls/CrossHair"}})["elements"][0]["rect"];
        return {static_cast<int>(r[0].get<float>() + r[2].get<float>() / 2.0f),
                height - static_cast<int>(r[1].get<float>() + r[3].get<float>() / 2.0f)};
    }
    // Turns the robot with the drag axis until it faces `target` degrees.
    bool turn_to(double target) {
        for (int i = 0; i < 400; ++i) {
            const double left = std::remainder(target - yaw(robot), 360.0);
            if (std::abs(left) < 1.5) {
                axis("Mouse X", 0.0);
                frames(2);
                return true;
            }
            axis("Mouse X", std::clamp(left * 0.02, -0.5, 0.5));
            frames(1);
        }
        axis("Mouse X", 0.0);
        return false;
    }
    DrivenWindow& zorva;
};

TEST(CombatFeedbackWindow, AShotAcrossTheStreetAndACameraAgainstABuilding) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow z("data-combat-feedback", width, height);
    ASSERT_TRUE(z.started());
    FeedbackWindow w(z);
    // Robot 0 plays the first model, "Robot1", in blue armour.
    w.ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
    w.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    w.frames(30);
    // Across the street, in front of the far side's houses.
    const json across = {-4.5, 0.0, -31.0};
    const std::string enemy = w.ok(
        {{"cmd", "instantiate"}, {"prefab", "DummyEnemy"}, {"position", across}})["object"]["path"];
    w.key("F", true);
    w.frames(1);
    w.key("F", false);
    w.frames(5);
    // The view dragged onto the enemy's chest.
    const json chest = {across[0], 1.1, across[2]};
    const auto drive = [&](const json& cmd) { return w.ok(cmd); };
    // On it when the crosshair turns red, and still red once the drag has come to rest.
    const json red = w.fields(robot, "PlayerController")["Red"];
    const auto crosshair_red = [&] {
        return w.fields("RobotControls/CrossHair", "Image")["color"] == red;
    };
    bool on_target = false;
    for (int i = 0; i < 300 && !on_target; ++i) {
        const double left = test::drag_view_towards(drive, aim_rig, chest, true);
        w.frames(1);
        if (std::abs(left) > 0.5 || !crosshair_red())
            continue;
        w.axis("Mouse X", 0.0);
        w.axis("Mouse Y", 0.0);
        w.frames(12);
        on_target = crosshair_red();
    }
    w.axis("Mouse X", 0.0);
    w.axis("Mouse Y", 0.0);
    ASSERT_TRUE(on_target) << "the crosshair never settled on the enemy";
    const auto [cx, cy] = w.crosshair();
    const eng::RgbaImage aimed = w.picture("aimed");

    // One press of the fire control.
    w.ok({{"cmd", "input"}, {"button", "Fire1"}, {"down", true}});
    w.frames(1);
    const eng::RgbaImage shot = w.picture("shot");
    w.ok({{"cmd", "input"}, {"button", "Fire1"}, {"down", false}});
    w.frames(1);
    const eng::RgbaImage tracer = w.picture("tracer");
    // The enemy's flash over, its sparks still flying.
    w.frames(6);
    const eng::RgbaImage impact = w.picture("impact");
    const json strikes =
        w.fields(std::string(robot) + "/Hips/Spine/Chest/Gun/Muzzle/Bullets", "BulletScript");
    const json reaction = w.fields(enemy, "HitReaction");
    const json received = w.fields(enemy, "DamageRecorder")["received"];

    // The camera pushed against a building: the robot walks to just in front of the north face
    // of the one behind the spawn place on the right (x 5 to 13, face at z = -52) and turns its
    // back to it, so the camera's place at the end of its arm lies inside the building.
    w.key("F", true);
    w.frames(1);
    w.key("F", false);
    w.frames(5);
    ASSERT_TRUE(w.turn_to(90.0));
    w.axis("Vertical", 1.0);
    for (int i = 0; i < 400 && w.position(robot)[0].get<double>() < 8.6; ++i)
        w.frames(2);
    w.axis("Vertical", 0.0);
    w.frames(20);
    ASSERT_TRUE(w.turn_to(0.0));
    w.frames(90);
    const json robot_at = w.position(robot);
    const json camera_at = w.position("CameraRigHome/CameraRig");
    const json follow = w.fields("CameraRigHome/CameraRig", "FollowCamera");
    const eng::RgbaImage wall = w.picture("wall");
    EXPECT_EQ(z.finish(), 0) << z.error_output();

    EXPECT_GT(count(shot, 0, 0, width, height, hot), count(aimed, 0, 0, width, height, hot) + 40)
        << "the muzzle flash";
    EXPECT_GT(count(tracer, 0, 0, width, height, hot), count(aimed, 0, 0, width, height, hot) + 8)
        << "the tracer on its way";
    const int box = 70;
    const auto near_cross = [&](const eng::RgbaImage& img, auto pred) {
        return count(img, std::max(cx - box, 0), std::max(cy - box, 0), std::min(cx + box, width),
                     std::min(cy + box, height), pred);
    };
    EXPECT_GE(strikes["impacts"].get<int>(), 1);
    EXPECT_GT(near_cross(impact, spark), near_cross(aimed, spark) + 10) << "sparks on the enemy";
    EXPECT_GE(reaction["hits"].get<int>(), 1);
    EXPECT_GT(near_cross(shot, flashed), near_cross(aimed, flashed) + 150) << "the enemy's flash";
    EXPECT_EQ(received, json::array({"ReceiveDamage 30"}));

    ASSERT_GT(robot_at[0].get<double>(), 8.0);
    EXPECT_LT(robot_at[2].get<double>(), -49.0);
    // In front of the wall, with room for the lens, however far back the arm would reach.
    EXPECT_GT(camera_at[2].get<double>(), -52.0 + 0.1);
    EXPECT_LT(follow["arm_length"].get<double>(), follow["distance"].get<double>());
    EXPECT_GT(count(wall, 0, 0, width, height, armour), 3000) << "the robot in view";
}

}  // namespace
