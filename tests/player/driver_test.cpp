// The robot and its camera in the real gameplay scene, driven through the binary: virtual axes
// and buttons in, frames stepped, the objects' state read back.
#include <gtest/gtest.h>

#include <cmath>

#include "game/content/robot_model.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "tests/support/gameplay_driver.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

using nlohmann::json;

namespace {

// A fresh session plays robot 1, of the second model.
using test::robot_path;
constexpr float frame_seconds = 1.0f / 60.0f;

class RobotDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(zorva.started());
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        ok({{"cmd", "step"}, {"frames", 30}});
    }
    json ok(const json& cmd) {
        json a = zorva.command(cmd);
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    json object(const std::string& path) { return ok({{"cmd", "get"}, {"path", path}})["object"]; }
    json fields(const std::string& path, const std::string& component) {
        return ok(
            {{"cmd", "get"}, {"path", path}, {"component", component}})["components"][0]["fields"];
    }
    static float at(const json& v, int i) { return v[i].get<float>(); }
    void step(int frames = 1) { ok({{"cmd", "step"}, {"frames", frames}}); }

    test::TempDir data;
    test::ZorvaProcess zorva{{"--headless", "--drive", "--data-dir", data.path().string()}};
};

TEST_F(RobotDriver, HoldingForwardRunsByTheClipsRootMotionWithTheCameraBehind) {
    const json start = object(robot_path)["position"];
    EXPECT_NEAR(at(start, 0), player_spawn_position.x, 1e-3f);
    EXPECT_NEAR(at(start, 2), player_spawn_position.z, 1e-3f);
    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    // The ground clips blend linearly by "Forward" from idle (0) to the run (1), so each frame
    // carries the robot Forward x run speed x frame time, moved by the step of the next frame.
    float expected = 0.0f;
    for (int i = 0; i < 120; ++i) {
        step();
        if (i < 119)
            expected += fields(robot_path, "Animator")["parameters"]["Forward"].get<float>() *
                        RobotLocomotion::run_speed * frame_seconds;
    }
    const json end = object(robot_path)["position"];
    const float moved = at(end, 2) - at(start, 2);
    EXPECT_GT(expected, 8.0f);
    EXPECT_NEAR(moved, expected, 0.02f * expected);
    EXPECT_NEAR(at(end, 0), at(start, 0), 1e-3f);
    EXPECT_NEAR(at(fields(robot_path, "Rigidbody")["velocity"], 2), RobotLocomotion::run_speed,
                0.01f);
    EXPECT_EQ(fields(robot_path, "Animator")["state"], "Grounded");

    // The rig: straight behind the robot, at its distance from the aim point, pitched down.
    const json rig = object("CameraRig");
    const json follow = fields("CameraRig", "FollowCamera");
    const float height = follow["height"].get<float>();
    const float distance = follow["distance"].get<float>();
    const float dx = at(rig["position"], 0) - at(end, 0);
    const float dy = at(rig["position"], 1) - (at(end, 1) + height);
    const float dz = at(rig["position"], 2) - at(end, 2);
    EXPECT_NEAR(dx, 0.0f, 1e-3f);
    EXPECT_LT(dz, -5.0f);
    EXPECT_GT(dy, 0.0f);
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), distance, 1e-3f);
    EXPECT_NEAR(at(rig["rotation"], 0), follow["Angle"].get<float>(), 1e-3f);
    EXPECT_EQ(fields("CameraRig/Pivot/Main Camera", "Camera")["field_of_view"], 60.0);
}

TEST_F(RobotDriver, AJumpLeavesTheGroundAndLands) {
    ok({{"cmd", "input"}, {"button", "Jump"}, {"down", true}});
    step();
    ok({{"cmd", "input"}, {"button", "Jump"}, {"down", false}});
    step(2);
    EXPECT_EQ(fields(robot_path, "ThirdPersonCharacter")["m_IsGrounded"], false);
    EXPECT_GT(at(object(robot_path)["position"], 1), 0.2f);
    EXPECT_EQ(fields(robot_path, "Animator")["state"], "Airborne");

    int frames = 2;
    float highest = 0.0f;
    while (frames < 180 && !fields(robot_path, "ThirdPersonCharacter")["m_IsGrounded"]) {
        step();
        ++frames;
        highest = std::max(highest, at(object(robot_path)["position"], 1));
    }
    EXPECT_GT(highest, 3.0f);
    EXPECT_LT(frames, 90);
    step(20);
    EXPECT_EQ(fields(robot_path, "ThirdPersonCharacter")["m_IsGrounded"], true);
    EXPECT_EQ(fields(robot_path, "Animator")["state"], "Grounded");
    EXPECT_NEAR(at(object(robot_path)["position"], 1), 0.0f, 0.05f);
}

// Stick input held for 3 s from the spawn place, with the camera behind the robot.
struct StickRun {
    float vertical, horizontal;
    float expected_yaw;  // degrees, the robot's heading at the end
    float dx, dz;        // the direction it ran in
};

TEST_F(RobotDriver, StickBackOrSidewaysTurnsTheRobotRoundAndRunsThatWayAtFullSpeed) {
    const StickRun runs[] = {{-1.0f, 0.0f, 180.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 90.0f, 1.0f, 0.0f}};
    for (const StickRun& r : runs) {
        SCOPED_TRACE(r.vertical);
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        step(30);
        const json start = object(robot_path)["position"];
        const float camera_z = at(object("CameraRig")["position"], 2);
        ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", r.vertical}});
        ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", r.horizontal}});
        step(180);
        const json end = object(robot_path);
        const float along = (at(end["position"], 0) - at(start, 0)) * r.dx +
                            (at(end["position"], 2) - at(start, 2)) * r.dz;
        const float across = (at(end["position"], 0) - at(start, 0)) * r.dz -
                             (at(end["position"], 2) - at(start, 2)) * r.dx;
        // The turn takes well under a second; the rest is a run at full speed.
        EXPECT_GT(along, 2.2f * RobotLocomotion::run_speed);
        EXPECT_LT(std::abs(across), 1.0f);
        EXPECT_NEAR(std::fmod(at(end["rotation"], 1) + 360.0f, 360.0f), r.expected_yaw, 1.0f);
        const json velocity = fields(robot_path, "Rigidbody")["velocity"];
        EXPECT_NEAR(std::hypot(at(velocity, 0), at(velocity, 2)), RobotLocomotion::run_speed,
                    0.05f);
        if (r.vertical < 0.0f) {
            // Towards and past where the camera was, which has swung round behind it again.
            EXPECT_LT(at(end["position"], 2), camera_z - 3.0f);
            EXPECT_GT(at(object("CameraRig")["position"], 2), at(end["position"], 2) + 5.0f);
        }
        ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
        ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 0.0}});
    }
}

TEST_F(RobotDriver, JumpPressesPushForwardOncePerTakeOff) {
    const float z0 = at(object(robot_path)["position"], 2);
    // Three presses within one leap.
    for (int press = 0; press < 3; ++press) {
        ok({{"cmd", "input"}, {"button", "Jump"}, {"down", true}});
        step();
        ok({{"cmd", "input"}, {"button", "Jump"}, {"down", false}});
        step(15);
    }
    int frames = 0;
    while (frames++ < 120 && !fields(robot_path, "ThirdPersonCharacter")["m_IsGrounded"])
        step();
    step(30);
    // One push of 500 m/s² for a step: 8.33 m/s over a flight of 1.2 s.
    EXPECT_NEAR(at(object(robot_path)["position"], 2) - z0, 10.2f, 0.8f);

    // A second take-off pushes again.
    ok({{"cmd", "input"}, {"button", "Jump"}, {"down", true}});
    step();
    ok({{"cmd", "input"}, {"button", "Jump"}, {"down", false}});
    step();
    EXPECT_NEAR(at(fields(robot_path, "Rigidbody")["velocity"], 2), 500.0f * frame_seconds, 0.1f);
}

TEST_F(RobotDriver, TheRobotRunsOverThePavementKerbWithoutLeavingTheGround) {
    const json kerb = object("Pavement");
    ASSERT_NEAR(at(fields("Pavement", "Transform")["localScale"], 1), 0.3f, 1e-4f);
    ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 1.0}});
    float highest = 0.0f;
    for (int i = 0; i < 180; ++i) {
        step();
        const json f = fields(robot_path, "ThirdPersonCharacter");
        ASSERT_EQ(f["m_IsGrounded"], true) << "frame " << i;
        highest = std::max(highest, at(object(robot_path)["position"], 1));
    }
    // Up onto the kerb, across it and down the far side.
    const float x = at(object(robot_path)["position"], 0);
    EXPECT_GT(x, at(kerb["position"], 0) + 5.0f);
    EXPECT_NEAR(highest, 0.3f, 0.02f);
    EXPECT_NEAR(at(object(robot_path)["position"], 1), 0.0f, 0.02f);
}

}  // namespace
