// The form switcher over a small set of forms built in code: the three containers, each model's
// robot and car, the snake and the real transformation objects, with the model chosen by a
// GamePlayManager created after the switcher (its creation step must still run first).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/addons/minimap.hpp"
#include "engine/addons/shooter_character.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/resources.hpp"
#include "game/content/robot_transformations.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::Vector3;
using eng::log::Level;

namespace {

// Checks how Transformation_Handler swaps the player between robot, car and snake, frame by frame
// in a world built in code. A test calls build, runs a frame so the components can start, sends
// requests to the handler and then steps frames to see which objects are active and where they
// stand. The model follows from the robot index, which build puts into the GameManager singleton.
// That singleton and the time scale outlive a test, so the fixture resets them. Pointers kept in
// the fixture refer to the objects of the latest build.
constexpr int frames_per_change = 90;  // 1.5 s

class Forms : public ::testing::Test {
  protected:
    // Session settings such as the level or mode must be set before this call or before the first
    // frame. The robot index selects the model by its remainder: 5 gives model 2, since 5 % 3 = 2.
    void build(int robot_index, int spawn_points = 4) {
        GameManager::Instance().CurrentPlayer = robot_index;
        eng::Resources::set_root(test::assets_dir());
        // Stays alive until build returns, so the handler, the forms and the manager are all made
        // and wired inside one construction scope.
        eng::Construction batch;
        GameObject* root = GameObject::create("Player");
        handler = root->add_component<Transformation_Handler>();
        robots = GameObject::create("Player_robot_components");
        cars = GameObject::create("Player_Car_components");
        snakes = GameObject::create("Player_Snake_components");
        for (int m = 0; m < 3; ++m) {
            const auto i = static_cast<std::size_t>(m);
            const std::string n = std::to_string(m + 1);
            robot[i] = GameObject::create("Robot" + n, robots);
            // The starting place, z = -50, is far from the spawn points at z = 3, so a test can
            // tell whether the player was moved.
            robot[i]->transform().set_position(scene_place);
            car[i] = GameObject::create("Car" + n, cars);
            // Each car is off, and so is the container above it. A finished change to the car must
            // therefore switch on both, and the tests look at both.
            car[i]->set_active(false);
            to_car[i] = build_robot_to_car(m, "RobotToCar" + n);
            to_car[i]->set_active(false);
            to_snake[i] = build_robot_to_snake(m, "RobotToSnake" + n);
            to_snake[i]->set_active(false);
            handler->Robot_to_Car_anim.push_back(to_car[i]);
            handler->Robot_to_Snake_anim.push_back(to_snake[i]);
            manager_robots.push_back(robot[i]);
        }
        snake = GameObject::create("Snake", snakes);
        snake->set_active(false);
        cars->set_active(false);
        snakes->set_active(false);
        for (int p = 0; p < spawn_points; ++p) {
            GameObject* point = GameObject::create("Spawn " + std::to_string(p));
            // Point p stands at x = 10 * p, so the player's x tells which element was used: x = 30
            // means spawnpoints[3].
            point->transform().set_position({10.0f * static_cast<float>(p), 0.0f, 3.0f});
            handler->spawnpoints.push_back(point);
        }
        map = GameObject::create("MiniMap")->add_component<eng::Minimap>();
        handler->Mini_Map = map;
        handler->Player_snake = snake;
        handler->Player_robot_components = robots;
        handler->Player_Car_components = cars;
        handler->Player_Snake_components = snakes;
        // Made after the switcher, as an editor may order them.
        auto* gp = GameObject::create("Manager")->add_component<GamePlayManager>();
        gp->Player = manager_robots;
        handler->GP = gp;
    }

    // Steps the world in sixtieths of a second and checks after each frame that at most one
    // container is on. None may be on while a transformation object is playing, so zero is
    // allowed.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::World::current().frame(1.0 / 60.0);
            EXPECT_LE(active_containers(), 1) << "frame " << i;
        }
    }
    int active_containers() const {
        return int(robots->active_self()) + int(cars->active_self()) + int(snakes->active_self());
    }
    // The same transformation object serves both directions, so the name of the playing state is
    // what tells them apart.
    std::string playing(GameObject* anim) const {
        return anim->get_component<eng::Animator>()->current_state_name();
    }
    // Yaw is in degrees and gets a wider tolerance than the position, as it is read back from a
    // rotation.
    static void expect_place(GameObject* obj, const Vector3& p, float yaw) {
        const Vector3 at = obj->transform().position();
        EXPECT_NEAR(at.x, p.x, 1e-4f) << obj->name();
        EXPECT_NEAR(at.y, p.y, 1e-4f) << obj->name();
        EXPECT_NEAR(at.z, p.z, 1e-4f) << obj->name();
        EXPECT_NEAR(obj->transform().euler_angles().y, yaw, 1e-2f) << obj->name();
    }

    // A fresh GameManager keeps the mode, level and robot index of one test from leaking into the
    // next.
    void SetUp() override { GameManager::Instance() = GameManager(); }
    void TearDown() override {
        // A test that stops time and then fails early would otherwise leave the following tests
        // frozen.
        eng::Time::set_time_scale(1.0f);
        GameManager::Instance() = GameManager();
    }

    const Vector3 scene_place{0.0f, 0.0f, -50.0f};
    eng::World world;  // tests that build again make worlds of their own over it
    Transformation_Handler* handler = nullptr;
    eng::Minimap* map = nullptr;
    GameObject *robots = nullptr, *cars = nullptr, *snakes = nullptr, *snake = nullptr;
    std::array<GameObject*, 3> robot{}, car{}, to_car{}, to_snake{};
    std::vector<eng::Ref<GameObject>> manager_robots;
};

TEST_F(Forms, Model2GoesToTheCarAndBackThroughOneAnimationObjectAndReturnsWhereTheCarStood) {
    build(5);  // robot 5 plays model 2
    frames(1);
    EXPECT_EQ(handler->CurrentPlayer.get(), robot[2]);
    // A place and a turn unlike the scene's, so that the checks below prove the pose was carried
    // from the robot to the animation object and on to the car.
    robot[2]->transform().set_position_and_rotation({4.0f, 0.0f, 6.0f}, eng::euler(0, 30, 0));

    handler->Transform_to_car();
    frames(1);
    EXPECT_FALSE(robots->active_self());
    EXPECT_TRUE(to_car[2]->active_self());
    EXPECT_FALSE(to_car[0]->active_self() || to_car[1]->active_self());
    expect_place(to_car[2], {4.0f, 0.0f, 6.0f}, 30.0f);
    EXPECT_EQ(playing(to_car[2]), "Robo_to_Car");
    // While it plays, the form being left is still the current one.
    EXPECT_EQ(handler->CurrentPlayer.get(), robot[2]);
    // With the frame already run, this makes 91 frames, one more than the 90 of the change, so the
    // swap has happened by now.
    frames(frames_per_change);
    EXPECT_FALSE(to_car[2]->active_self());
    EXPECT_TRUE(cars->active_self());
    EXPECT_TRUE(car[2]->active_self());
    EXPECT_FALSE(car[0]->active_self() || car[1]->active_self());
    expect_place(car[2], {4.0f, 0.0f, 6.0f}, 30.0f);
    EXPECT_EQ(handler->CurrentPlayer.get(), car[2]);
    EXPECT_EQ(handler->form(), PlayerForm::car);

    // The car drives away; the robot gets up where it stopped.
    car[2]->transform().set_position_and_rotation({30.0f, 0.0f, -8.0f}, eng::euler(0, 120, 0));
    handler->Transform_to_Robo();
    frames(1);
    EXPECT_FALSE(cars->active_self());
    EXPECT_TRUE(to_car[2]->active_self());
    EXPECT_EQ(playing(to_car[2]), "Car_to_Robo");
    frames(frames_per_change);
    EXPECT_TRUE(robots->active_self());
    EXPECT_TRUE(robot[2]->active_self());
    EXPECT_FALSE(to_car[2]->active_self());
    expect_place(robot[2], {30.0f, 0.0f, -8.0f}, 120.0f);
    EXPECT_EQ(handler->CurrentPlayer.get(), robot[2]);
}

TEST_F(Forms, TheSnakeIsTheCurrentFormWhateverTheModelAndTheModelsRobotComesBackOnTheMap) {
    // The indices 0, 4 and 8 give models 0, 1 and 2, so every model's robot and snake animation is
    // used once.
    for (int robot_index : {0, 4, 8}) {
        SCOPED_TRACE(robot_index);
        // Each pass builds into a world of its own that ends with the pass. The next build sets
        // the fixture's pointers again before they are used.
        eng::World fresh;
        build(robot_index);
        const auto m = static_cast<std::size_t>(robot_index % 3);
        frames(1);
        handler->Transform_to_Snake();
        frames(1);
        EXPECT_EQ(playing(to_snake[m]), "Robo_to_Snake");
        frames(frames_per_change);
        EXPECT_EQ(handler->CurrentPlayer.get(), snake);
        EXPECT_EQ(map->target.get(), &snake->transform());
        EXPECT_TRUE(snakes->active_self() && snake->active_self());
        handler->Transform_to_Robot_From_Snake();
        frames(1);
        EXPECT_EQ(playing(to_snake[m]), "Snake_to_Robo");
        frames(frames_per_change);
        EXPECT_EQ(handler->CurrentPlayer.get(), robot[m]);
        EXPECT_EQ(map->target.get(), &robot[m]->transform());
        EXPECT_TRUE(robots->active_self());
        EXPECT_FALSE(snakes->active_self());
    }
}

// Survival uses element 1 even at level 23, career uses the level as the index, and free mode uses
// element 0 even at level 22. The levels left over in the survival and free cases lie past the
// four points, so using them as an index would not give the expected place.
TEST_F(Forms, ThePlayerMovesToTheModesSpawnPointATenthOfASecondAfterCreation) {
    const struct {
        const char* name;
        bool survival, free;
        int level;
        int element;
    } cases[] = {
        {"survival, whatever the level", true, false, 23, 1},
        {"career level 3", false, false, 3, 3},
        {"free mode after a survival run", false, true, 22, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World fresh;
        GameManager::Instance().survivalMode = c.survival;
        GameManager::Instance().freeMode = c.free;
        GameManager::Instance().CurrentLevel = c.level;
        build(0);
        frames(5);  // 0.083 s: still where the scene put it
        expect_place(robot[0], scene_place, 0.0f);
        // Seven frames in all, 0.117 s, which is just past the tenth of a second.
        frames(2);
        expect_place(robot[0], {10.0f * static_cast<float>(c.element), 0.0f, 3.0f}, 0.0f);
    }
}

TEST_F(Forms, AMissingSpawnPointIsAnErrorNamingItsIndexAndThePlayerStays) {
    GameManager::Instance().survivalMode = false;
    GameManager::Instance().CurrentLevel = 7;
    // Four points have the indices 0 to 3, so career level 7 asks for one that does not exist.
    build(0, 4);
    test::LogWatch watch;
    frames(10);
    EXPECT_TRUE(watch.has(Level::error, {"Transformation_Handler", "spawnpoints", "7"}));
    expect_place(robot[0], scene_place, 0.0f);
}

TEST_F(Forms, RequestsDuringAChangeFromAnotherFormOrWhileAimingAreIgnored) {
    build(1);
    frames(1);
    test::LogWatch watch;
    // Only the robot's changes start from the robot.
    handler->Transform_to_Robo();
    handler->Transform_to_Robot_From_Snake();
    frames(1);
    EXPECT_TRUE(robots->active_self());
    EXPECT_FALSE(to_car[1]->active_self() || to_snake[1]->active_self());

    handler->Transform_to_car();
    // Thirty of the 90 frames are played, so both requests below arrive in the middle of the
    // change. The 90 frames after them pass its end, and the car must be the form that results.
    frames(30);
    handler->Transform_to_Snake();
    handler->Transform_to_car();
    frames(frames_per_change);
    EXPECT_TRUE(cars->active_self());
    EXPECT_FALSE(snakes->active_self());
    EXPECT_FALSE(to_snake[1]->active_self());
    EXPECT_EQ(handler->CurrentPlayer.get(), car[1]);
    EXPECT_TRUE(watch.has(Level::info, {"Transform_to_Snake ignored", "another transformation"}));

    handler->Transform_to_Robo();
    frames(frames_per_change + 1);
    // The controller is added only now, so the earlier changes ran without one and aiming is the
    // single new condition for the request below.
    auto* pc = robot[1]->add_component<PlayerController>();
    pc->shootingMode = true;
    handler->Transform_to_Snake();
    // Waits a full change long, so that a request wrongly accepted would have had time to take the
    // robot away.
    frames(frames_per_change + 1);
    EXPECT_TRUE(robots->active_self());
    EXPECT_EQ(handler->CurrentPlayer.get(), robot[1]);
    EXPECT_TRUE(watch.has(Level::info, {"Transform_to_Snake ignored", "aiming"}));
}

// The change counts scaled time. 45 frames run, 600 pass at scale zero and add nothing, then 44
// more make 89 of 90, so the animation is still on show. Two more make 91 and the car is there.
TEST_F(Forms, ATransformationWaitsWhileTimeStandsStill) {
    build(0);
    frames(1);
    handler->Transform_to_car();
    frames(45);
    eng::Time::set_time_scale(0.0f);
    frames(600);
    EXPECT_TRUE(to_car[0]->active_self());
    EXPECT_FALSE(cars->active_self());
    EXPECT_TRUE(handler->transforming());
    eng::Time::set_time_scale(1.0f);
    frames(44);
    EXPECT_TRUE(to_car[0]->active_self());
    frames(2);
    EXPECT_FALSE(to_car[0]->active_self());
    EXPECT_EQ(handler->CurrentPlayer.get(), car[0]);
}

// Counts in the current world alone, so a blast left in an earlier world does not add to the
// number.
int objects_named(const std::string& name) {
    int n = 0;
    eng::World::current().for_each_object([&](GameObject& o) { n += o.name() == name; }, true);
    return n;
}

TEST_F(Forms, DeathBlowsUpTheFormOnceAndTheShooterFormKeepsItsObjectWithItsHealthSet) {
    build(0);
    frames(1);
    handler->ExplosionEffect = "Blast";
    // The effect is given to the handler by name, so the world must have a prefab registered under
    // that same name.
    world.register_prefab("Blast", [] { return GameObject::create("Blast"); });
    handler->destroyplayer();
    // A second death must change nothing: the count below stays at one blast.
    handler->destroyplayer();
    EXPECT_FALSE(robot[0]->active_self());
    EXPECT_EQ(objects_named("Blast"), 1);
    // No form comes back from the dead.
    handler->Transform_to_car();
    frames(frames_per_change + 1);
    EXPECT_FALSE(to_car[0]->active_self() || cars->active_self());

    eng::World shooter_world;
    // Prefabs belong to a world, so the new one needs its own registration.
    shooter_world.register_prefab("Blast", [] { return GameObject::create("Blast"); });
    build(0);
    handler->ExplosionEffect = "Blast";
    auto* shooter = robot[0]->add_component<eng::ShooterCharacter>();
    frames(1);
    // The session's health fraction is still its initial 0.
    EXPECT_FLOAT_EQ(shooter->current_health(), 100.0f);
    handler->destroyplayer();
    EXPECT_FLOAT_EQ(shooter->current_health(), 0.0f);
    EXPECT_TRUE(shooter->dead());
    EXPECT_TRUE(robot[0]->active_self());
    EXPECT_EQ(objects_named("Blast"), 1);
}

TEST_F(Forms, DyingHalfwayThroughAChangeBlowsUpTheBodyOnShowAndNoFormReturns) {
    build(0);
    frames(1);
    handler->Transform_to_car();
    frames(40);
    handler->destroyplayer();
    // 40 and 90 frames make 130, well past the end of the change, so a swap still pending would
    // have brought the car out by now.
    frames(frames_per_change);
    EXPECT_FALSE(to_car[0]->active_self());
    EXPECT_FALSE(robots->active_self() || cars->active_self() || snakes->active_self());
    EXPECT_FALSE(handler->transforming());
}

}  // namespace
