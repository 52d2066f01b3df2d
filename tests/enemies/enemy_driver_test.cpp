// Enemies of a career level against the robot in the real gameplay scene through the binary,
// with play input only (axes and clicks).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

// Career level 2's sentry, between the spawn place and the level: detection 22 m, attack 10 m.
constexpr const char* sentry = "Levels/Level 2/Enemy 1";
constexpr float attack_radius = 10.0f;

class EnemyDriver : public test::GameplayDriverTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(zorva.started());
        choose_career(2);
        ok({{"cmd", "session_set"}, {"fields", {{"CurrentPlayer", 0}}}});
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        step(0.5);
    }
    json position(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    // The form switcher's current form.
    std::string current_form() {
        return fields("Player", "Transformation_Handler")["CurrentPlayer"];
    }
    json player_position() { return position(current_form()); }
    static float distance(const json& a, const json& b) {
        const float dx = a[0].get<float>() - b[0].get<float>();
        const float dy = a[1].get<float>() - b[1].get<float>();
        const float dz = a[2].get<float>() - b[2].get<float>();
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    bool sentry_param(const char* name) {
        return fields(sentry, "Animator")["parameters"][name].get<bool>();
    }
    float health() { return fields("Canvas/HUD/PlayerHealth", "Image")["fillAmount"]; }
    void walk(float forward) { ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", forward}}); }
};

TEST_F(EnemyDriver, TheSentryDetectsTheRobotRunsToItStopsAtAttackRangeAndItsShotsHurt) {
    EXPECT_FALSE(sentry_param("Run"));
    EXPECT_GT(distance(position(sentry), player_position()), 22.0f);
    // The robot walks up the street until the sentry sees it, then stands.
    walk(1.0f);
    ASSERT_TRUE(within(8.0, [&] { return sentry_param("Run"); }));
    walk(0.0f);
    ASSERT_TRUE(within(6.0, [&] { return sentry_param("Shoot"); }));
    const float stopped_at = distance(position(sentry), player_position());
    EXPECT_LE(stopped_at, attack_radius);
    EXPECT_GT(stopped_at, attack_radius - 1.0f);
    const json where = position(sentry);
    const float before = health();
    step(4.0);
    EXPECT_LT(health(), before - 0.03f) << "a few shots struck";
    EXPECT_LT(distance(position(sentry), where), 0.05f) << "it stands while it shoots";
    EXPECT_TRUE(sentry_param("Shoot"));
}

TEST_F(EnemyDriver, TheSentryFollowsTheRobotIntoTheCar) {
    walk(1.0f);
    ASSERT_TRUE(within(8.0, [&] { return sentry_param("Run"); }));
    walk(0.0f);
    ASSERT_TRUE(within(6.0, [&] { return sentry_param("Shoot"); }));
    EXPECT_EQ(
        ok({{"cmd", "click"}, {"path", "RobotControls/CombatButtons/TransformBtn"}})["clicked"],
        true);
    step(2.0);  // the change takes 1.5 s
    ASSERT_NE(current_form().find("Car"), std::string::npos) << current_form();
    // The car backs away down the street; the sentry gives chase and closes in again.
    walk(-1.0f);
    step(0.6);
    walk(0.0f);
    EXPECT_TRUE(within(4.0, [&] { return sentry_param("Run"); }));
    EXPECT_TRUE(within(12.0, [&] { return sentry_param("Shoot"); }));
    EXPECT_LE(distance(position(sentry), player_position()), attack_radius);
}

}  // namespace
