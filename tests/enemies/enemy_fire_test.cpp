// What enemy fire does to the player: shots only along a clear line (an enemy behind a wall walks
// round for one), aim that strays with distance and speed, snakes that bite, and every form of the
// player's losing health to it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/content/enemy_boss.hpp"
#include "game/content/enemy_brute.hpp"
#include "game/content/enemy_gunner.hpp"
#include "game/content/enemy_robot.hpp"
#include "game/content/enemy_snake.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/boss_health_hud.hpp"
#include "game/enemies/damage_script_enemy.hpp"
#include "game/enemies/enemy_boss.hpp"
#include "game/enemies/enemy_gun.hpp"
#include "game/enemies/enemy_melee.hpp"
#include "game/enemies/enemy_strafe.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "tests/support/frame_step.hpp"
#include "tests/support/fresh_game.hpp"

using eng::Vector3;

namespace {

// Writes down each "ApplyDamage" that reaches its object.
class HitLog : public eng::Behaviour {
    // Every ApplyDamage message lands here because describe registers the handler under that name;
    // the enemies need to know nothing of the log.
    ENG_COMPONENT(HitLog)
    static void describe(eng::ClassDescriber& d) { d.op("ApplyDamage", &HitLog::ApplyDamage); }
    // A message that carries no DamageInfo still adds a default record, so the size of hits is the
    // number of messages received, whatever they carried.
    void ApplyDamage(const eng::MessageArg& arg) {
        const auto* record = std::get_if<eng::DamageInfo>(&arg);
        hits.push_back(record ? *record : eng::DamageInfo{});
    }
    // In order of arrival, so back() is the latest hit. It is not cleared between the steps of a
    // test; only build() starts a new log.
    std::vector<eng::DamageInfo> hits;
};

using test::frame_dt;

// A flat 80 m square of navigation mesh with optional walls, the player's form standing on it
// and one enemy of the game's own prefabs.
class EnemyFireTest : public testing::Test {
  protected:
    // Held by pointer so that build() can replace it within one test, as the wall cases do. It
    // must outlive every use of player and log, which point into it.
    std::unique_ptr<eng::World> world;
    eng::GameObject* player = nullptr;
    // Sits on the player's object and is set anew by each build(); a pointer kept from an earlier
    // build is no longer valid.
    HitLog* log = nullptr;

    // In a world of its own: builds the ground, `walls` (centre and size each) and the player at
    // `player_at`.
    void build(const std::vector<std::pair<Vector3, Vector3>>& walls, const Vector3& player_at) {
        // The old world goes before the new one is constructed. The assignment below would by
        // itself construct the new world first, and two would exist side by side for a moment.
        world.reset();
        world = std::make_unique<eng::World>();
        // Registered with this world, since spawn() asks it for prefabs by name.
        register_gameplay_prefabs(*world);
        eng::GameObject* ground = eng::GameObject::create("Ground");
        ground->set_layer(Layers::Environment);
        // A box 1 m high centred at -0.5 has its top at y = 0, the height at which the tests put
        // the player and the enemies.
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        ground->add_component<eng::BoxCollider>()->set_size({80.0f, 1.0f, 80.0f});
        ground->add_component<eng::NavigationStatic>();
        for (const auto& [centre, size] : walls) {
            eng::GameObject* wall = eng::GameObject::create("Wall");
            wall->set_layer(Layers::Environment);
            wall->transform().set_position(centre);
            wall->add_component<eng::BoxCollider>()->set_size(size);
            wall->add_component<eng::NavigationStatic>();
        }
        // Comes after the ground and walls carry their colliders and NavigationStatic; a wall
        // added later would have no part in the mesh the enemies walk on.
        ASSERT_TRUE(eng::NavMesh::build());
        player = eng::GameObject::create("Robot");
        player->set_tag("Player");
        player->set_layer(Layers::Player);
        player->transform().set_position(player_at);
        auto* capsule = player->add_component<eng::CapsuleCollider>();
        capsule->set_radius(0.4f);
        capsule->set_height(1.8f);
        // Half the 1.8 m height, so the capsule stands on the object's own position instead of
        // reaching below the ground.
        capsule->set_center({0.0f, 0.9f, 0.0f});
        // Kinematic, so that neither gravity nor a push moves the player: its place changes only
        // when a test sets it.
        player->add_component<eng::Rigidbody>()->set_kinematic(true);
        log = player->add_component<HitLog>();
        auto* forms = eng::GameObject::create("Player_robot_components")
                          ->add_component<Transformation_Handler>();
        // The switcher's current form is what Robot_AI goes after, so it has to be in place before
        // an enemy runs.
        forms->CurrentPlayer = player;
        world->frame(frame_dt);
    }

    // The enemy has already lived through one frame when the caller gets it, so changes to its
    // fields take effect from the second frame on. The callers check the result before using it.
    eng::GameObject* spawn(const char* prefab, const Vector3& at) {
        eng::GameObject* e = world->instantiate(prefab, at, eng::quat_identity());
        world->frame(frame_dt);
        return e;
    }

    // Adding 0.5 before the cast rounds to the nearest frame, so a product just below a whole
    // number does not lose one: 0.5 s gives 30 frames and 3 s gives 180.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            world->frame(frame_dt);
    }
};

// Both cases share the same 8 m between enemy and player and the same three seconds, so the wall
// alone accounts for the difference.
TEST_F(EnemyFireTest, ARobotShootsAlongAClearLineAndNeverThroughAWall) {
    const struct {
        const char* name;
        bool wall;
    } cases[] = {{"clear line", false}, {"a wide wall between", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<Vector3, Vector3>> walls;
        // Halfway between the two, spanning x from -20 to 20 and 4 m high. The enemy would have to
        // go some 20 m sideways to see past it, so three seconds should bring no shot.
        if (c.wall)
            walls.push_back({{0.0f, 2.0f, 4.0f}, {40.0f, 4.0f, 0.6f}});
        build(walls, {0.0f, 0.0f, 8.0f});
        eng::GameObject* enemy = spawn(enemy_robot_prefab, {0.0f, 0.0f, 0.0f});
        ASSERT_TRUE(enemy);
        // Read after the frame spawn() runs, so the distance checked below is what the enemy walks
        // by itself.
        const Vector3 start = enemy->transform().position();
        seconds(3.0);
        if (c.wall) {
            EXPECT_TRUE(log->hits.empty()) << log->hits.size() << " shots came through";
            EXPECT_FALSE(enemy->get_component<Robot_AI>()->attacking());
            EXPECT_GT(eng::distance(enemy->transform().position(), start), 3.0f)
                << "it goes looking for a line instead of shooting the wall";
        } else {
            // A lower bound and no exact count, because the aim strays and a shot may miss.
            EXPECT_GE(log->hits.size(), 2u);
            for (const eng::DamageInfo& hit : log->hits) {
                EXPECT_GT(hit.amount, 0.0f);
                EXPECT_EQ(hit.source, enemy->handle()) << "the hit names its shooter";
            }
        }
    }
}

// The wall reaches only from x = -2.5 to 2.5, so a way round it is near, unlike the 40 m wall
// above.
TEST_F(EnemyFireTest, ARobotBehindAShortWallWalksRoundItAndThenHits) {
    build({{{0.0f, 2.0f, 4.0f}, {5.0f, 4.0f, 0.6f}}}, {0.0f, 0.0f, 8.0f});
    eng::GameObject* enemy = spawn(enemy_robot_prefab, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(enemy);
    int frames = 0;
    // Ends on the frame of the first hit or after 480 frames, which is 8 s. The enemy's position
    // afterwards is therefore the place from which it found its line.
    while (log->hits.empty() && frames < 8 * 60) {
        world->frame(frame_dt);
        ++frames;
    }
    ASSERT_FALSE(log->hits.empty()) << "it found no line in 8 s";
    EXPECT_GT(frames, 30) << "not at once: the wall stood between them";
    // Either side will do, hence the absolute value. The start was x = 0 and the wall's edge is at
    // 2.5 m, so 2 m shows a real sidestep.
    EXPECT_GT(std::abs(enemy->transform().position().x), 2.0f) << "it stepped round the wall";
    EXPECT_TRUE(enemy->get_component<Enemy_Gun>()->has_line_to(*player));
}

// Three readings are compared: 5 m and still, 25 m and still, 25 m and running. Each differs from
// the one before in one thing only.
TEST_F(EnemyFireTest, AimStraysMoreWithDistanceAndWithTheTargetsSpeed) {
    build({}, {0.0f, 0.0f, 5.0f});
    eng::GameObject* enemy = spawn(enemy_robot_prefab, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(enemy);
    auto* gun = enemy->get_component<Enemy_Gun>();
    // With Robot_AI off nothing steers the enemy towards the player, which would change the
    // distance between readings.
    enemy->get_component<Robot_AI>()->set_enabled(false);
    const float near_still = gun->spread_at(*player);
    player->transform().set_position({0.0f, 0.0f, 25.0f});
    // The test moves only the transform, so speed can come only from the change between frames.
    // The second frame lets the 20 m jump pass out of the reading that is meant to be still.
    world->frame(frame_dt);
    world->frame(frame_dt);
    const float far_still = gun->spread_at(*player);
    // Running across the line at 6 m/s.
    for (int i = 1; i <= 10; ++i) {
        // A step of 0.1 m at 60 frames a second is 6 m/s. Ten steps lead only 1 m sideways, which
        // at 25 m lengthens the line by about 2 cm, so distance hardly plays a part.
        player->transform().set_position({0.1f * static_cast<float>(i), 0.0f, 25.0f});
        world->frame(frame_dt);
    }
    const float far_running = gun->spread_at(*player);
    EXPECT_LT(near_still, far_still);
    EXPECT_LT(far_still, far_running);
    // Subtracting the still reading leaves the share of speed alone. This holds only while
    // MaxSpread does not cut the running reading short.
    EXPECT_NEAR(far_running - far_still, gun->SpreadPerSpeed * 6.0f, 0.2f);
    EXPECT_LE(far_running, gun->MaxSpread);
}

TEST_F(EnemyFireTest, ASnakeClosesInAndBitesEveryIntervalWithItsOwnDamage) {
    build({}, {0.0f, 0.0f, 6.0f});
    eng::GameObject* snake = spawn(enemy_snake_prefab, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(snake);
    auto* ai = snake->get_component<Robot_AI>();
    // These replace the prefab's radii: at 6 m the snake sees the player at once but has to come
    // within 2.5 m before it may bite.
    ai->Detection_Radius = 20.0f;
    ai->Attack_Radius = 2.5f;
    auto* bite = snake->get_component<Enemy_Melee>();
    ASSERT_TRUE(bite);
    seconds(1.0);
    EXPECT_TRUE(log->hits.empty()) << "no bite from afar";
    int frames = 0;
    // Once attacking() is true the frame count is no longer touched; otherwise the loop gives up
    // after 300 frames, or 5 s.
    while (!ai->attacking() && frames++ < 5 * 60)
        world->frame(frame_dt);
    ASSERT_TRUE(ai->attacking()) << "it closed in";
    // Three bites fit only if the first comes one interval after the attack begins. A bite at the
    // very start would make four: at 0, 1, 2 and 3 intervals. The extra 0.1 s keeps the third from
    // falling on the last frame.
    seconds(3.0 * bite->Interval + 0.1);
    EXPECT_EQ(log->hits.size(), 3u);
    for (const eng::DamageInfo& hit : log->hits) {
        EXPECT_FLOAT_EQ(hit.amount, bite->Damage);
        EXPECT_EQ(hit.source, snake->handle());
    }
}

TEST_F(EnemyFireTest, AGunnerStrafesWhileItShootsAndBacksOffToItsDistance) {
    build({}, {0.0f, 0.0f, 6.0f});
    eng::GameObject* gunner = spawn(enemy_gunner_prefab, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(gunner);
    auto* strafe = gunner->get_component<Enemy_Strafe>();
    ASSERT_TRUE(strafe);
    seconds(3.0);
    EXPECT_FALSE(log->hits.empty()) << "it shoots on the move";
    // The player never moves here, so any distance beyond the first 6 m was made by the gunner.
    // The 1.5 m of slack below allows for its constant movement.
    const float d = eng::distance(gunner->transform().position(), player->transform().position());
    EXPECT_GT(d, strafe->KeepDistance - 1.5f) << "it backed off from 6 m";
    // Across the line: it does not stand on the spot it shot from.
    const Vector3 before = gunner->transform().position();
    // Compares two places half a second apart in a straight line, so it asks for real ground
    // covered, not a change of heading.
    seconds(0.5);
    EXPECT_GT(eng::distance(gunner->transform().position(), before), 0.8f);
}

TEST_F(EnemyFireTest, ABruteChargesAndPoundsAndTakesMoreToBringDown) {
    build({}, {0.0f, 0.0f, 16.0f});
    eng::GameObject* brute = spawn(enemy_brute_prefab, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(brute);
    // A yardstick for speed and toughness only, set 6 m aside from the brute.
    eng::GameObject* grunt = spawn(enemy_robot_prefab, {-6.0f, 0.0f, 0.0f});
    EXPECT_GT(brute->get_component<Robot_AI>()->ChaseSpeed,
              grunt->get_component<Robot_AI>()->ChaseSpeed);
    EXPECT_FALSE(brute->get_component<Enemy_Gun>()) << "fists, no gun";
    // The amount is what one bullet takes off, so the smaller number is the tougher enemy.
    EXPECT_LT(brute->get_component<damage_script_enemy>()->damage_amount_bullet,
              grunt->get_component<damage_script_enemy>()->damage_amount_bullet);
    // Removed before the charge is timed, so that its shots do not mix with the brute's blows in
    // the log.
    eng::destroy(grunt);
    auto* blow = brute->get_component<Enemy_Melee>();
    int frames = 0;
    while (blow->strikes == 0 && frames++ < 6 * 60)
        world->frame(frame_dt);
    ASSERT_GT(blow->strikes, 0) << "it reached the player";
    // The loop waits up to 6 s but the blow must land within 4, so a slow approach over the 16 m
    // fails here on its time.
    EXPECT_LT(frames, 4 * 60) << "a charge, not a stroll";
    EXPECT_FLOAT_EQ(log->hits.back().amount, blow->Damage);
}

// Walks one boss through its phases in order. Punches bring the health to each threshold without a
// frame in between, then the wait is one period of the ability under test plus half a second.
TEST_F(EnemyFireTest, ABossThrowsFansInItsSecondPhaseAndCallsMinionsInItsThird) {
    build({}, {0.0f, 0.0f, 12.0f});
    // The HUD's boss bar, hidden until the boss has seen the player.
    eng::GameObject* holder = eng::create_ui_object("BossHealth");
    auto* hud = holder->add_component<Boss_HealthHUD>();
    eng::GameObject* panel = eng::create_ui_object("Bar", holder);
    // Hidden by the test itself, so that finding it active later proves the HUD script opened it.
    panel->set_active(false);
    hud->Panel = panel;
    hud->Fill = eng::create_ui_object("Fill", panel)->add_component<eng::Image>();
    eng::GameObject* boss_obj = spawn(enemy_boss_prefab, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(boss_obj);
    auto* boss = boss_obj->get_component<Enemy_Boss>();
    auto* health = boss_obj->get_component<damage_script_enemy>();
    seconds(0.5);
    EXPECT_TRUE(panel->active_self());
    EXPECT_FLOAT_EQ(hud->Fill->fill_amount(), 1.0f);
    // A full special period passes in phase one, so the zero count below is not merely a matter of
    // too little time.
    seconds(boss->SpecialEvery + 0.5f);
    EXPECT_EQ(boss->phase, 1);
    EXPECT_EQ(boss->specials, 0) << "no fan while it is whole";
    // Punched down past the first threshold.
    while (health->health() > boss->PhaseTwo)
        boss_obj->send_message("PunchDamage");
    seconds(boss->SpecialEvery + 0.5f);
    EXPECT_EQ(boss->phase, 2);
    EXPECT_GE(boss->specials, 1);
    EXPECT_EQ(boss->minions_alive(), 0);
    // Fill and health use the same scale from 0 to 1, so they can be compared directly once frames
    // have run.
    EXPECT_NEAR(hud->Fill->fill_amount(), health->health(), 1e-5f);
    while (health->health() > boss->PhaseThree)
        boss_obj->send_message("PunchDamage");
    seconds(boss->MinionEvery + 0.5f);
    EXPECT_EQ(boss->phase, 3);
    ASSERT_GE(boss->minions_alive(), 1);
    eng::GameObject* minion = boss->minions.front().get();
    EXPECT_FALSE(minion->get_component<damage_script_enemy>()->reportsKill)
        << "a minion's death is no objective";
    // One period more than MaxMinions would need, so it is the cap and not the time that decides
    // the count.
    seconds(boss->MinionEvery * static_cast<float>(boss->MaxMinions + 1));
    EXPECT_EQ(boss->minions_alive(), boss->MaxMinions);
    // Brought down: the bar goes.
    while (boss_obj->active_self())
        boss_obj->send_message("PunchDamage");
    // The bar is closed by a frame, not by the last punch itself, so a few frames run before the
    // check.
    seconds(0.1);
    EXPECT_FALSE(panel->active_self());
}

// The gameplay scene's forms, each made current in turn, with a robot enemy set down in front
// of it: each loses health on the HUD bar.
TEST(EnemyFireOnForms, RobotCarAndSnakeEachLoseHealthToAnEnemy) {
    test::FreshGame game;
    GameManager& gm = GameManager::Instance();
    // With all three modes off the game is in its career.
    gm.freeMode = gm.survivalMode = gm.fpsMode = false;
    gm.CurrentLevel = 1;
    game.start_gameplay({test::test_level(1)});
    game.seconds(0.5f);
    Zorva_GameController& c = game.controller();
    auto* forms = eng::GameObject::find_first_component<Transformation_Handler>();
    ASSERT_TRUE(forms);
    // Each row leads from the robot to a form and back. The robot's row has null pointers because
    // it is the form the game starts in.
    const struct {
        const char* name;
        void (Transformation_Handler::*change)();
        void (Transformation_Handler::*back)();
    } cases[] = {
        {"robot", nullptr, nullptr},
        {"car", &Transformation_Handler::Transform_to_car,
         &Transformation_Handler::Transform_to_Robo},
        {"snake", &Transformation_Handler::Transform_to_Snake,
         &Transformation_Handler::Transform_to_Robot_From_Snake},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(form.name);
        if (form.change) {
            (forms->*form.change)();
            // Longer than the change itself, so CurrentPlayer is read only when the new form has
            // taken over.
            game.seconds(2.0f);
        }
        eng::GameObject* current = forms->CurrentPlayer.get();
        ASSERT_TRUE(current);
        const Vector3 at = current->transform().position();
        // Placed along the form's own forward direction, since a form may face another way after a
        // change.
        eng::GameObject* enemy = game.world().instantiate(
            enemy_robot_prefab, at + current->transform().forward() * 6.0f, eng::quat_identity());
        ASSERT_TRUE(enemy);
        const float before = c.Game_Elements.PlayerHealth->fill_amount();
        game.seconds(3.0f);
        EXPECT_LT(c.Game_Elements.PlayerHealth->fill_amount(), before - 0.01f);
        // Enemy and damage are both cleared away before the form changes back, so the next row
        // starts with a full bar and no old shooter.
        eng::destroy(enemy);
        c.Game_Elements.PlayerHealth->set_fill_amount(1.0f);
        if (form.back) {
            (forms->*form.back)();
            game.seconds(2.0f);
        }
    }
}

}  // namespace
