// The car form in the real gameplay scene through the binary, with play input only: the car key
// changes the robot into its car, the throttle drives it, the stick steers it round, the same key
// brings the robot back, and the form switcher's CurrentPlayer (what enemies chase) follows; the
// tyres squeal under a hard stop.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/gameplay_driver.hpp"

namespace {

// A fresh session plays robot 1: model 1, the armoured truck.
using test::robot_path;
constexpr const char* car_path = "Player_Car_components/Car2";

class CarDriver : public test::GameplayDriverTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(zorva.started());
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        frames(30);
    }
    json object(const std::string& path) { return ok({{"cmd", "get"}, {"path", path}})["object"]; }
    void frames(int n) { ok({{"cmd", "step"}, {"frames", n}}); }
    void key(const char* name) {
        ok({{"cmd", "input"}, {"key", name}, {"down", true}});
        frames(1);
        ok({{"cmd", "input"}, {"key", name}, {"down", false}});
        frames(1);
    }
    void axis(const char* name, float v) { ok({{"cmd", "input"}, {"axis", name}, {"value", v}}); }
    std::string current_player() {
        return fields("Player", "Transformation_Handler")["CurrentPlayer"].dump();
    }
    static float at(const json& v, int i) { return v[i].get<float>(); }
    static float yaw(const json& obj) { return obj["rotation"][1].get<float>(); }
};

TEST_F(CarDriver, TheCarDrivesTwentyMetresInThreeSecondsCirclesAndTurnsBackIntoTheRobot) {
    const std::string as_robot = current_player();
    key("V");
    frames(95);
    ASSERT_TRUE(object(car_path)["active"]);
    EXPECT_FALSE(object("Player_robot_components")["active"]);
    EXPECT_NE(current_player(), as_robot);
    EXPECT_TRUE(object("CarControls/Buttons")["active"]);
    EXPECT_FALSE(object("RobotControls/CombatButtons")["active"]);

    const json start = object(car_path)["position"];
    axis("Vertical", 1.0f);
    frames(180);
    json end = object(car_path)["position"];
    const float dx = at(end, 0) - at(start, 0), dz = at(end, 2) - at(start, 2);
    EXPECT_GE(std::hypot(dx, dz), 20.0f);
    const float kmh = fields(car_path, "VehicleController")["speed_kmh"].get<float>();
    EXPECT_GT(kmh, 30.0f);
    // The camera rig follows the car and widens its view with the speed.
    const json rig = object("CameraRig")["position"];
    EXPECT_LT(std::hypot(at(rig, 0) - at(end, 0), at(rig, 2) - at(end, 2)), 12.0f);
    EXPECT_NEAR(fields("CameraRig/Pivot/Main Camera", "Camera")["field_of_view"].get<float>(),
                60.0f + kmh / 10.0f, 1.5f);
    // Upright: no pitch or roll to speak of.
    const json rot = object(car_path)["rotation"];
    for (int i : {0, 2}) {
        const float a = std::fmod(at(rot, i) + 540.0f, 360.0f) - 180.0f;
        EXPECT_LT(std::abs(a), 8.0f) << "axis " << i;
    }

    // Braked to town speed, the tyres squealing under the hard stop, then a full circle to the
    // right, rolling.
    const auto skidding = [&] { return fields(car_path, "SkidSound")["skidding"].get<bool>(); };
    EXPECT_FALSE(skidding()) << "straight under power the tyres grip";
    axis("Vertical", -1.0f);
    frames(10);
    EXPECT_TRUE(skidding());
    frames(80);
    EXPECT_LT(fields(car_path, "VehicleController")["speed_kmh"].get<float>(), 50.0f);
    axis("Vertical", 0.0f);
    axis("Horizontal", 1.0f);
    float turned = 0.0f, last = yaw(object(car_path));
    for (int i = 0; i < 40 && turned < 360.0f; ++i) {
        frames(15);
        const float now = yaw(object(car_path));
        turned += std::fmod(now - last + 540.0f, 360.0f) - 180.0f;
        last = now;
    }
    EXPECT_GE(turned, 360.0f);
    axis("Vertical", 0.0f);
    axis("Horizontal", 0.0f);
    ok({{"cmd", "input"}, {"button", "Jump"}, {"down", true}});
    frames(120);
    ok({{"cmd", "input"}, {"button", "Jump"}, {"down", false}});
    EXPECT_FALSE(skidding()) << "stopped, the tyres are quiet";

    end = object(car_path)["position"];
    key("V");
    frames(95);
    EXPECT_TRUE(object(robot_path)["active"]);
    EXPECT_FALSE(object("Player_Car_components")["active"]);
    EXPECT_EQ(current_player(), as_robot);
    const json back = object(robot_path)["position"];
    EXPECT_NEAR(at(back, 0), at(end, 0), 0.3f);
    EXPECT_NEAR(at(back, 2), at(end, 2), 0.3f);
    EXPECT_TRUE(object("RobotControls/CombatButtons")["active"]);
    EXPECT_FALSE(object("CarControls/Buttons")["active"]);
}

}  // namespace
