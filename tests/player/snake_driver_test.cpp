// The snake form and the landing shock in the real gameplay scene, through the binary with play
// input only: the snake crawls (its scales rasping while it moves) and its rocket reaches an
// enemy; the robot's landing throws a car.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/gameplay_driver.hpp"

using nlohmann::json;

namespace {

// Drives the running game over its JSON commands: SetUp loads the GamePlay scene and steps 30
// frames, then each test presses buttons, steps frames and reads objects back by path. Game time
// is advanced here by step commands, so the waits are counted in frames. The tests build on the
// order of their steps: a position or state is read after enough frames have passed for the
// previous input to take effect. Targets are spawned relative to the player's position, not at
// fixed places.
constexpr const char* snake_path = "Player_Snake_components/Snake";
using test::robot_path;

class SnakeDriver : public test::GameplayDriverTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(zorva.started());
        ok({{"cmd", "load"}, {"scene", "GamePlay"}});
        frames(30);
    }
    void frames(int n) { ok({{"cmd", "step"}, {"frames", n}}); }
    // The frame between press and release gives the game one step with the button down. The frame
    // after the release leaves the button up before the next command.
    void tap(const char* button) {
        ok({{"cmd", "input"}, {"button", button}, {"down", true}});
        frames(1);
        ok({{"cmd", "input"}, {"button", button}, {"down", false}});
        frames(1);
    }
    json position(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["position"];
    }
    std::string spawn(const char* prefab, const json& at) {
        return ok({{"cmd", "instantiate"}, {"prefab", prefab}, {"position", at}})["object"]["path"];
    }
};

TEST_F(SnakeDriver, TheSnakeCrawlsTenMetresAndItsRocketReachesAnEnemyAhead) {
    tap("Snake");
    frames(100);  // the change takes 1.5 s
    ASSERT_TRUE(active(snake_path));
    const json start = position(snake_path);

    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 1.0}});
    int crawled = 0;
    // Distance is sampled every 5 frames. Reaching 10 m after 595 frames passes, but using all 600
    // fails the check below, even if the last step got there.
    while (crawled < 600 && position(snake_path)[2].get<float>() - start[2].get<float>() < 10.0f) {
        frames(5);
        crawled += 5;
    }
    EXPECT_LT(crawled, 600) << "never crawled 10 m";
    EXPECT_EQ(fields(snake_path, "Animator")["parameters"]["IsMoving"], true);
    EXPECT_EQ(fields(snake_path, "CrawlSound")["crawling"], true) << "its scales rasp";
    ok({{"cmd", "input"}, {"axis", "Vertical"}, {"value", 0.0}});
    frames(30);
    const json end = position(snake_path);
    EXPECT_GT(end[2].get<float>() - start[2].get<float>(), 10.0f);
    EXPECT_NEAR(end[0].get<float>(), start[0].get<float>(), 0.5f);
    EXPECT_EQ(fields(snake_path, "Animator")["parameters"]["IsMoving"], false);
    // The tail lies straight behind the head along the crawled path.
    const json tail = position(std::string(snake_path) +
                               "/Segment1/Segment2/Segment3/Segment4/"
                               "Segment5/Segment6/Segment7/Segment8/"
                               "Segment9");
    EXPECT_LT(tail[2].get<float>(), end[2].get<float>() - 3.0f);
    frames(60);  // the last of the slide
    EXPECT_EQ(fields(snake_path, "CrawlSound")["crawling"], false) << "lying still, quiet";

    // The enemy goes 14 m beyond where the head was when end was read. Any slide in the 60 frames
    // since then shortens that gap.
    const std::string enemy =
        spawn("DummyEnemy", {end[0].get<float>(), 0.0, end[2].get<float>() + 14.0f});
    frames(2);
    tap("Fire1");
    EXPECT_EQ(fields(snake_path, "Animator")["state"], "Shoot");
    frames(120);
    const std::vector<std::string> got = fields(enemy, "DamageRecorder")["received"];
    EXPECT_NE(std::find(got.begin(), got.end(), "ApplyDamage"), got.end()) << json(got).dump();
}

TEST_F(SnakeDriver, TheRobotLandingNextToACarThrowsItAndHurtsTheEnemyBesideIt) {
    const json at = position(robot_path);
    const std::string car =
        spawn("TrafficCar", {at[0].get<float>() - 2.6f, 0.0, at[2].get<float>()});
    const std::string enemy =
        spawn("DummyEnemy", {at[0].get<float>() - 0.5f, 0.0, at[2].get<float>() + 4.0f});
    // Lets the car settle first, so that rest is its standing height and a later rise can come
    // from the landing.
    frames(30);
    const float rest = position(car)[1].get<float>();
    EXPECT_NEAR(rest, 0.0f, 0.1f);
    tap("Jump");
    int airborne = 0;
    // The tap has already run two frames, so the robot must be off the ground by now, or this loop
    // would end before any landing.
    while (airborne < 180 && !fields(robot_path, "ThirdPersonCharacter")["m_IsGrounded"]) {
        frames(1);
        ++airborne;
    }
    ASSERT_LT(airborne, 180);
    frames(6);
    EXPECT_GT(position(car)[1].get<float>(), rest + 0.1f);
    EXPECT_EQ(fields(robot_path, "JumpEffect")["isLanded"], true);
    // The enemy beside it felt the landing once.
    const std::vector<std::string> got = fields(enemy, "DamageRecorder")["received"];
    EXPECT_EQ(std::count(got.begin(), got.end(), "PlayerJumpDamage"), 1) << json(got).dump();
}

}  // namespace
