#include "tests/support/fighting_driver.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace test {

namespace {

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// The signed turn from angle `from` to angle `to`, -180..180.
double turn(double from, double to) {
    return std::remainder(to - from, 360.0);
}

}  // namespace

double drag_view_towards(const DriverCommand& command, const std::string& camera,
                         const nlohmann::json& point, bool pitch) {
    const nlohmann::json t = command(
        {{"cmd", "get"}, {"path", camera}, {"component", "Transform"}})["components"][0]["fields"];
    const nlohmann::json& at = t["position"];
    const double dx = point[0].get<double>() - at[0].get<double>();
    const double dy = point[1].get<double>() - at[1].get<double>();
    const double dz = point[2].get<double>() - at[2].get<double>();
    const double yaw_left = turn(t["rotation"][1].get<double>(), degrees(std::atan2(dx, dz)));
    auto axis = [&](const char* name, double value) {
        command({{"cmd", "input"}, {"axis", name}, {"value", value}});
    };
    // A gentle hand: a tenth of full drag per degree, so it settles instead of swinging past.
    axis("Mouse X", std::clamp(yaw_left * 0.1, -1.0, 1.0));
    if (pitch) {
        // Positive pitch looks down; dragging up ("Mouse Y" above 0) looks up.
        const double down = degrees(std::atan2(-dy, std::hypot(dx, dz)));
        const double pitch_left = turn(t["rotation"][0].get<double>(), down);
        axis("Mouse Y", std::clamp(-pitch_left * 0.1, -1.0, 1.0));
    }
    return yaw_left;
}

bool FightingDriverTest::walk_up_to(const std::string& robot, const std::string& camera,
                                    const json& there, double reach) {
    const double yaw_left = drag_view_towards(camera, there, false);
    if (ground_distance(there, position(robot)) <= reach) {
        axis("Vertical", 0.0);
        return false;
    }
    // Walk on once facing it, so the robot does not circle round it.
    axis("Vertical", std::abs(yaw_left) < 30.0 ? 1.0 : 0.0);
    frames(2);
    return true;
}

double FightingDriverTest::ground_distance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

}  // namespace test
