#pragma once
// Fighting through the real binary with play input only: the view turned by the drag axes, the
// robot walked by the stick, the attack and fire controls pressed. What the test reads (where
// things are, what the crosshair is on) is what a player sees on the screen.
#include <functional>
#include <string>

#include "tests/support/gameplay_driver.hpp"

namespace test {

// Sends a driver command; its answer.
using DriverCommand = std::function<nlohmann::json(const nlohmann::json&)>;

// Drags the view of `camera` a little towards `point` (and, with `pitch`, up or down to it) with
// the "Mouse X" and "Mouse Y" axes; the yaw still to turn, in degrees.
double drag_view_towards(const DriverCommand& command, const std::string& camera,
                         const nlohmann::json& point, bool pitch);

class FightingDriverTest : public GameplayDriverTest {
  protected:
    void frames(int n) { ok({{"cmd", "step"}, {"frames", n}}); }
    json transform(const std::string& path) { return fields(path, "Transform"); }
    json position(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    bool alive(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["active_in_hierarchy"];
    }
    // The form switcher's current form.
    std::string current_form() {
        return fields("Player", "Transformation_Handler")["CurrentPlayer"];
    }
    // What the crosshair of the robot's aim mode is on.
    std::string aimed_at(const std::string& robot) {
        const json target = fields(robot, "PlayerController")["Target"];
        return target.is_string() ? target.get<std::string>() : "";
    }
    void axis(const char* name, double value) {
        ok({{"cmd", "input"}, {"axis", name}, {"value", value}});
    }
    void press(const char* button) {
        ok({{"cmd", "input"}, {"button", button}, {"down", true}});
        frames(1);
        ok({{"cmd", "input"}, {"button", button}, {"down", false}});
        frames(1);
    }
    void tap_key(const char* key) {
        ok({{"cmd", "input"}, {"key", key}, {"down", true}});
        frames(1);
        ok({{"cmd", "input"}, {"key", key}, {"down", false}});
        frames(1);
    }
    void let_go() {
        axis("Mouse X", 0.0);
        axis("Mouse Y", 0.0);
        axis("Vertical", 0.0);
    }

    double drag_view_towards(const std::string& camera, const json& point, bool pitch) {
        return test::drag_view_towards([this](const json& cmd) { return ok(cmd); }, camera, point,
                                       pitch);
    }
    // One step of walking `robot` (seen through `camera`) towards `there` along the ground,
    // facing it; false once it is within `reach` metres (the robot then stands).
    bool walk_up_to(const std::string& robot, const std::string& camera, const json& there,
                    double reach);
    // Metres from `a` to `b` along the ground.
    static double ground_distance(const json& a, const json& b);
};

}  // namespace test
