// Enemy kinds against the player in the real gameplay scene through the binary. The enemy is set
// down where a level author would put it; from then on the driver sends only play input (the
// stick, the view, the transform control) and reads what a player sees.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fighting_driver.hpp"

using nlohmann::json;

namespace {

// Career level 1 (the tutorial) has no enemies of its own; the robot starts at the spawn place.
constexpr int quiet_level = 1;
const json spawn = {0.0, 0.0, -50.0};

class EnemyKindsDriver : public test::FightingDriverTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(zorva.started());
        choose_career(quiet_level);
        ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        step(0.5);
    }
    float health() { return fields("Canvas/HUD/PlayerHealth", "Image")["fillAmount"]; }
    std::string place(const char* prefab, const json& at) {
        return ok({{"cmd", "instantiate"}, {"prefab", prefab}, {"position", at}})["object"]["path"];
    }
    // Whether the health bar falls within `seconds` of game time.
    bool hurt_within(double seconds) {
        const float before = health();
        return within(seconds, [&] { return health() < before - 1e-4f; });
    }
};

TEST_F(EnemyKindsDriver, AnIdleRobotFifteenMetresFromAGunnerWithAClearLineLosesHealth) {
    const json robot_at = position(current_form());
    EXPECT_LT(ground_distance(robot_at, spawn), 0.5);
    const std::string gunner = place("EnemyGunner", {15.0, 0.0, -50.0});
    EXPECT_TRUE(hurt_within(5.0)) << "no hit in 5 s";
    EXPECT_LT(ground_distance(position(current_form()), robot_at), 0.5) << "the robot stood";
    // It keeps its distance while it shoots.
    EXPECT_GT(ground_distance(position(gunner), robot_at), 10.0);
    // The screen's right edge glows: the gunner stands to the right of the camera's view.
    const json glow = fields("DamageCues", "Damage_Cues")["glow"];
    EXPECT_GT(glow[1].get<float>(), glow[3].get<float>()) << glow.dump();
}

TEST_F(EnemyKindsDriver, BehindABuildingTheRobotIsNotShotThroughIt) {
    // Up against the east wall of the building beside the spawn place (x -11.5..-4.5,
    // z -50.5..-43.5).
    const std::string robot = current_form();
    const std::string camera = fields(robot, "PlayerController")["mainCam"];
    const json cover = {-3.9, 0.0, -47.0};
    for (int move = 0; move < 600 && walk_up_to(robot, camera, cover, 0.3); ++move) {
    }
    let_go();
    step(0.5);
    ASSERT_LT(ground_distance(position(robot), cover), 0.6) << position(robot).dump();
    // The gunner 15 m away on the building's far side.
    const std::string gunner = place("EnemyGunner", {-19.0, 0.0, -47.0});
    const float before = health();
    step(5.0);
    EXPECT_FLOAT_EQ(health(), before) << "a shot came through the building";
    EXPECT_GT(ground_distance(position(gunner), {-19.0, 0.0, -47.0}), 2.0)
        << "it moves round for a line instead of shooting the wall";
    // Round the corner it finds the robot in the end.
    EXPECT_TRUE(hurt_within(20.0)) << "it never came round";
}

TEST_F(EnemyKindsDriver, TheRobotInTheCarLosesHealthToAGunner) {
    EXPECT_EQ(
        ok({{"cmd", "click"}, {"path", "RobotControls/CombatButtons/TransformBtn"}})["clicked"],
        true);
    step(2.0);  // the change takes 1.5 s
    const std::string car = current_form();
    ASSERT_NE(car.find("Car"), std::string::npos) << car;
    place("EnemyGunner", {15.0, 0.0, -50.0});
    EXPECT_TRUE(hurt_within(5.0)) << "the car took no hit in 5 s";
}

}  // namespace
