/*
 * Checks how Robot_AI chooses between wandering, chasing and attacking from the player's distance,
 * and what it does when a part it needs is absent. The fixture lays a navigation mesh and
 * registers the player's form with the switcher; a test then makes an enemy with the player out of
 * reach, moves the player and runs frames. The outcome is read from the animator's parameters and
 * the agent's stop flag, speed and destination. The mesh must exist before an enemy is made, and a
 * moved player counts only from the next frame.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/content/enemy_robot.hpp"
#include "game/content/enemy_snake.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"
#include "tests/support/frame_step.hpp"
#include "tests/support/log_watch.hpp"

using eng::Vector3;

namespace {

using test::frame_dt;

// A flat 60 m square of navigation mesh, the player's form and one enemy in its middle.
class RobotAiTest : public testing::Test {
  protected:
    eng::World world;
    eng::GameObject* player = nullptr;
    Transformation_Handler* forms = nullptr;

    void SetUp() override {
        eng::GameObject* ground = eng::GameObject::create("Ground");
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        ground->add_component<eng::BoxCollider>()->set_size({60.0f, 1.0f, 60.0f});
        ground->add_component<eng::NavigationStatic>();
        ASSERT_TRUE(eng::NavMesh::build());
        player = eng::GameObject::create("Robot");
        player->set_tag("Player");
        // Within the ground, whose edge is at 30 m, yet beyond the 20 m detection radius that
        // enemy() gives by default.
        player->transform().set_position({0.0f, 0.0f, 28.0f});
        forms = eng::GameObject::create("Player_robot_components")
                    ->add_component<Transformation_Handler>();
        world.frame(frame_dt);
        forms->CurrentPlayer = player;
    }

    // An enemy that has settled on the mesh, with the player beyond its radii.
    Robot_AI* enemy(bool snake, float detection = 20.0f, float attack = 8.0f,
                    float wander_timer = 100.0f) {
        eng::GameObject* obj = eng::GameObject::create(snake ? "Snake 1" : "Robot 1");
        obj->add_component<eng::Animator>()->set_controller(snake ? enemy_snake_controller()
                                                                  : enemy_robot_controller());
        obj->add_component<eng::NavMeshAgent>();
        auto* ai = obj->add_component<Robot_AI>();
        ai->Is_Snake = snake;
        ai->Detection_Radius = detection;
        ai->Attack_Radius = attack;
        ai->wanderRadius = 10.0f;
        ai->wanderTimer = wander_timer;
        // An earlier row of the same test may have left the player close by; without this the new
        // enemy could chase or attack in its very first frame.
        player->transform().set_position({0.0f, 0.0f, 28.0f});
        world.frame(frame_dt);
        return ai;
    }

    // The player straight ahead of the enemy, at exactly `d` as the enemy measures it.
    void player_at(Robot_AI& ai, float d) {
        // Measured from where the enemy stands now, so it has to be called again once the enemy
        // has walked.
        player->transform().set_position(ai.transform().position() + Vector3(d, 0.0f, 0.0f));
    }

    // The computed distance can differ from the requested one by a rounding error, so the tests at
    // an exact radius take their value from here.
    static float distance_to(Robot_AI& ai, eng::GameObject& other) {
        return eng::distance(ai.transform().position(), other.transform().position());
    }

    static bool param(Robot_AI& ai, const char* name) {
        return ai.game_object().get_component<eng::Animator>()->get_bool(name);
    }
    static eng::NavMeshAgent& agent(Robot_AI& ai) {
        return *ai.game_object().get_component<eng::NavMeshAgent>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(frame_dt);
    }
};

// Wandering has no animator parameter of its own here: it shows as neither Shoot nor Run.
enum class Seen { wander, chase, attack };
// Which radius is set to exactly the distance the enemy measures.
enum class Exact { none, detection, attack };

// The distance at which the player is put is at; the radius named by exact is then overwritten
// with the measured distance.
struct RadiusCase {
    const char* name;
    float detection, attack, at;
    Exact exact;
    Seen expected;
};

// Both comparisons are strict and detection counts first. At 8 m with an attack radius of 8 the
// enemy still chases, since 8 < 8 is false and 8 < 20 is true. At 20 m with detection 12 and
// attack 30 it wanders, although the player is within the attack radius.
TEST_F(RobotAiTest, RadiiDecideWanderChaseAndAttackWithStrictComparisons) {
    const RadiusCase cases[] = {
        {"exactly at detection radius", 20.0f, 8.0f, 20.0f, Exact::detection, Seen::wander},
        {"exactly at attack radius", 20.0f, 8.0f, 8.0f, Exact::attack, Seen::chase},
        {"inside attack radius", 20.0f, 8.0f, 5.0f, Exact::none, Seen::attack},
        {"between the radii", 20.0f, 8.0f, 14.0f, Exact::none, Seen::chase},
        {"attack radius equal to detection", 12.0f, 12.0f, 11.5f, Exact::none, Seen::attack},
        {"attack radius beyond detection", 12.0f, 30.0f, 3.0f, Exact::none, Seen::attack},
        {"attack radius beyond detection, player far", 12.0f, 30.0f, 20.0f, Exact::none,
         Seen::wander},
    };
    for (const RadiusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Robot_AI* ai = enemy(false, c.detection, c.attack);
        player_at(*ai, c.at);
        // The radius is fitted to the distance and not the other way round, so both sides of the
        // comparison are the same float and a strict test must say no.
        if (c.exact == Exact::detection)
            ai->Detection_Radius = distance_to(*ai, *player);
        if (c.exact == Exact::attack)
            ai->Attack_Radius = distance_to(*ai, *player);
        world.frame(frame_dt);
        // Each flag is compared with the expected state, so a flag wrongly left on fails as well
        // as one that is missing.
        EXPECT_EQ(param(*ai, "Shoot"), c.expected == Seen::attack);
        EXPECT_EQ(param(*ai, "Run"), c.expected == Seen::chase);
        EXPECT_EQ(agent(*ai).is_stopped(), c.expected == Seen::attack);
        if (c.expected == Seen::chase) {
            EXPECT_FLOAT_EQ(agent(*ai).speed(), Robot_AI::chase_speed);
            EXPECT_LT(eng::distance(agent(*ai).destination(), player->transform().position()),
                      1e-4f);
        }
        // Every row gets a fresh enemy, so no parameter or stop flag carries over from the one
        // before.
        eng::destroy(&ai->game_object());
        world.frame(frame_dt);
    }
}

TEST_F(RobotAiTest, ChaseFollowsTheCurrentFormAndStopsWhenThereIsNone) {
    Robot_AI* ai = enemy(false);
    player_at(*ai, 14.0f);
    world.frame(frame_dt);
    eng::GameObject* car = eng::GameObject::create("Car");
    // Twelve metres on another side: still between the radii of 8 and 20, so the chase goes on and
    // only its goal changes.
    car->transform().set_position(ai->transform().position() + Vector3(0.0f, 0.0f, -12.0f));
    forms->CurrentPlayer = car;
    world.frame(frame_dt);
    EXPECT_LT(eng::distance(agent(*ai).destination(), car->transform().position()), 1e-4f);
    EXPECT_FALSE(agent(*ai).is_stopped());
    test::LogWatch log;
    // The switcher is left with no living form to point to. The enemy has to stop quietly, which
    // is why errors are counted from just before this.
    eng::destroy(car);
    frames(2);
    EXPECT_TRUE(agent(*ai).is_stopped());
    EXPECT_EQ(log.count(eng::log::Level::error), 0u);
}

// A timer of zero has run out in every frame, so each single frame must bring a new destination.
TEST_F(RobotAiTest, WanderTimerZeroPicksANewPointEveryFrame) {
    Robot_AI* ai = enemy(false, 20.0f, 8.0f, 0.0f);
    Vector3 last = agent(*ai).destination();
    for (int i = 0; i < 5; ++i) {
        world.frame(frame_dt);
        EXPECT_NE(agent(*ai).destination(), last) << "frame " << i;
        EXPECT_FLOAT_EQ(agent(*ai).speed(), Robot_AI::wander_speed);
        last = agent(*ai).destination();
    }
}

// The timer stands still during a chase and goes on from there afterwards. With 0.6 s of 1 s
// gathered, 0.4 s remain, which is 24 frames; a restarted timer would need 60.
TEST_F(RobotAiTest, WanderTimeGatheredBeforeAChaseCountsAfterIt) {
    Robot_AI* ai = enemy(false, 20.0f, 8.0f, 1.0f);
    frames(35);  // with the frame that placed it: 0.6 s of wandering
    const Vector3 first = agent(*ai).destination();
    const float gathered = ai->timer;
    EXPECT_NEAR(gathered, 0.6f, 0.02f);
    player_at(*ai, 14.0f);
    frames(60);  // a second of chase gathers nothing
    EXPECT_FLOAT_EQ(ai->timer, gathered);
    player->transform().set_position({0.0f, 0.0f, 28.0f});
    // After the rest of the wanderTimer, not a whole one, a new point is picked.
    int wandered = 0;
    // Picking a point resets the timer, so its fall below the gathered value marks the pick. The
    // small slack absorbs rounding, and 120 frames bound the wait.
    while (ai->timer >= gathered - 1e-4f && wandered < 120) {
        world.frame(frame_dt);
        ++wandered;
    }
    EXPECT_NEAR(wandered, 24, 1);
    EXPECT_NE(agent(*ai).destination(), first);
    EXPECT_FLOAT_EQ(agent(*ai).speed(), Robot_AI::wander_speed);
}

// With radii of 20 and 8, the distances 14, 3 and 25 m stand for chase, attack and wander.
// Wandering does not write IsMoving, so the test arrives at it once from each of the other two
// states.
TEST_F(RobotAiTest, SnakeKeepsIsMovingFromItsLastChaseOrAttackWhileItWanders) {
    Robot_AI* ai = enemy(true);
    player_at(*ai, 14.0f);
    world.frame(frame_dt);
    ASSERT_TRUE(param(*ai, "IsMoving"));
    player->transform().set_position(ai->transform().position() + Vector3(0.0f, 0.0f, 25.0f));
    frames(3);
    EXPECT_TRUE(param(*ai, "IsMoving")) << "chase then wander";
    player_at(*ai, 3.0f);
    world.frame(frame_dt);
    ASSERT_FALSE(param(*ai, "IsMoving"));
    player->transform().set_position(ai->transform().position() + Vector3(0.0f, 0.0f, 25.0f));
    frames(3);
    EXPECT_FALSE(param(*ai, "IsMoving")) << "attack then wander";
}

// The attack stops the agent, and a stopped agent does not walk whatever its destination, so
// wandering has to lift the flag itself.
TEST_F(RobotAiTest, WanderingReleasesTheStopFlagOfAnAttack) {
    Robot_AI* ai = enemy(false);
    player_at(*ai, 3.0f);
    world.frame(frame_dt);
    ASSERT_TRUE(agent(*ai).is_stopped());
    player->transform().set_position(ai->transform().position() + Vector3(0.0f, 0.0f, 25.0f));
    world.frame(frame_dt);
    EXPECT_FALSE(agent(*ai).is_stopped());
    EXPECT_FALSE(param(*ai, "Shoot"));
}

TEST_F(RobotAiTest, AFailedWanderSamplingKeepsThePreviousDestination) {
    Robot_AI* ai = enemy(false, 20.0f, 8.0f, 0.0f);
    const Vector3 before = agent(*ai).destination();
    // Makes sure a real destination was set; otherwise the comparison at the end could pass on two
    // untouched zero vectors.
    ASSERT_NE(before, Vector3(0.0f));
    // The mesh is shared and not part of the world, but SetUp builds it again for the next test.
    eng::NavMesh::clear();  // no mesh point anywhere
    frames(3);
    EXPECT_EQ(agent(*ai).destination(), before);
}

TEST_F(RobotAiTest, MissingPartsAreReportedOnceByNameAndTheEnemyStandsStill) {
    // The name also decides which part the loop below leaves out.
    struct Case {
        const char* name;
        const char* missing;
    };
    const Case cases[] = {{"agent", "no navigation agent"},
                          {"animator", "no animator"},
                          {"form switcher", "no Transformation_Handler in the scene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* obj = eng::GameObject::create(std::string("Lonely ") + c.name);
        if (std::string_view(c.name) != "animator")
            obj->add_component<eng::Animator>()->set_controller(enemy_robot_controller());
        eng::NavMeshAgent* a = nullptr;
        if (std::string_view(c.name) != "agent")
            a = obj->add_component<eng::NavMeshAgent>();
        // Switched off instead of destroyed, because the same switcher serves the other rows and
        // is turned on again at the end of each.
        if (std::string_view(c.name) == "form switcher")
            forms->game_object().set_active(false);
        auto* ai = obj->add_component<Robot_AI>();
        // The player at 28 m lies between these radii, so a complete enemy would give chase.
        // Standing still can then only come from the missing part.
        ai->Detection_Radius = 100.0f;
        ai->Attack_Radius = 1.0f;
        test::LogWatch log;
        // Five frames, so that a report repeated in each frame would be counted five times below.
        frames(5);
        EXPECT_TRUE(log.has(eng::log::Level::error, {"Robot_AI", obj->name(), c.missing}));
        int reports = 0;
        // Adds one for each line that begins with the component's name; other messages in the log
        // do not count.
        for (const eng::log::Line& l : log.lines())
            reports += l.text.starts_with("Robot_AI");
        EXPECT_EQ(reports, 1);
        // Null in the row without an agent, where there is nothing to stop.
        if (a) {
            EXPECT_TRUE(a->is_stopped());
            EXPECT_FALSE(a->has_path());
        }
        forms->game_object().set_active(true);
        eng::destroy(obj);
        world.frame(frame_dt);
    }
}

}  // namespace
