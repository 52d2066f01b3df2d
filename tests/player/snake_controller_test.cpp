// The snake's drive over a floating body: the crawl threshold and force, the turn rate at
// different frame rates, the delayed rockets and the aiming switch.
#include <gtest/gtest.h>

#include "engine/addons/projectile.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/player/snake_controller.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// A snake body floating free (no gravity, nothing to touch) with a rocket pod, in a world of
// its own.
struct SnakeRig {
    // The world member exists before this body runs, so the prefab can be registered first. The
    // launcher names its projectile by the same string, so the two spellings must match. The batch
    // stays open to the end of the constructor, which puts every field assignment below inside it.
    SnakeRig() {
        world.register_prefab("TestRocket", [] {
            GameObject* r = GameObject::create("TestRocket");
            r->add_component<eng::Projectile>();
            return r;
        });
        eng::Construction batch;
        snake = GameObject::create("Snake");
        snake->add_component<eng::BoxCollider>()->set_size({0.6f, 0.5f, 3.0f});
        body = snake->add_component<eng::Rigidbody>();
        body->set_use_gravity(false);
        body->set_mass(2.0f);
        drive = snake->add_component<Snake_Controller>();
        drive->MoveSpeed = 600;
        GameObject* pod = GameObject::create("Pod", snake);
        pod->transform().set_local_position({0.0f, 1.0f, 2.0f});
        launcher = pod->add_component<eng::WeaponLauncher>();
        launcher->projectile = "TestRocket";
        drive->launcher = launcher;
    }
    // Axis values are reached through a shared accessor, not held by the rig. Without the reset, a
    // held axis could drive the next rig that is built.
    ~SnakeRig() { eng::Input::current().reset(); }

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    // Measures the yaw the controller is aiming for, not the body's own, as a difference from
    // zero. That lets the turn test check input handling apart from how closely the physics
    // follows.
    float target_yaw() const {
        return eng::delta_angle(0.0f, eng::to_euler(drive->targetRotation).y);
    }

    eng::World world;
    GameObject* snake = nullptr;
    eng::Rigidbody* body = nullptr;
    Snake_Controller* drive = nullptr;
    eng::WeaponLauncher* launcher = nullptr;
};

// Each test gets a rig from the fixture. The looped tests build further rigs on top of it, so
// their checks must go through the local rig and not the inherited members.
class SnakeDrive : public ::testing::Test, public SnakeRig {};

TEST_F(SnakeDrive, CrawlsForwardOnlyFromHalfVerticalWithForceInProportion) {
    struct Case {
        float vertical;
        float expected_speed;  // after 10 frames: 600 x v x dt on 2 kg for 9 steps
    };
    // The force is 600 / 60 = 10, which gives 2 kg an acceleration of 5 and adds 5 / 60 = 0.083
    // per step. Nine steps make 0.75. The 0.02 tolerance is below even a half-force step of 0.042,
    // so one step too many or too few fails.
    const float full = 600.0f / 60.0f / 2.0f / 60.0f * 9.0f;
    // 0.49 and 0.5 sit on either side of the threshold, and -1 shows that the snake does not
    // reverse. At 0.5 the expected speed is 0.375.
    const Case cases[] = {{0.49f, 0.0f}, {0.5f, full * 0.5f}, {1.0f, full}, {-1.0f, 0.0f}};
    for (const Case& c : cases) {
        SnakeRig fresh_rig;
        eng::Input::current().set_axis("Vertical", c.vertical);
        fresh_rig.frames(10);
        EXPECT_NEAR(fresh_rig.body->velocity().z, c.expected_speed, 0.02f) << c.vertical;
        EXPECT_NEAR(fresh_rig.body->velocity().x, 0.0f, 1e-4f);
        EXPECT_EQ(fresh_rig.drive->moving(), c.vertical >= 0.5f) << c.vertical;
    }
}

TEST_F(SnakeDrive, TurnsSixtyDegreesPerSecondOfFullHorizontalAtAnyFrameRate) {
    for (const int fps : {30, 60, 120}) {
        SnakeRig rig;
        eng::Input::current().set_axis("Horizontal", 1.0f);
        // As many frames as the rate, each 1 / fps long, always make one second.
        rig.frames(fps, 1.0 / fps);
        EXPECT_NEAR(rig.target_yaw(), 60.0f, 0.05f) << fps << " fps";
        // The body follows its target closely.
        EXPECT_NEAR(eng::delta_angle(0.0f, rig.snake->transform().euler_angles().y), 60.0f, 2.0f)
            << fps << " fps";
        eng::Input::current().set_axis("Horizontal", -0.5f);
        // The rig is kept, so this second adds to the last: 60 - 0.5 x 60 = 30.
        rig.frames(fps, 1.0 / fps);
        EXPECT_NEAR(rig.target_yaw(), 30.0f, 0.05f) << fps << " fps";
        eng::Input::current().reset();
    }
}

TEST_F(SnakeDrive, EachFireTapSendsOneRocketHalfASecondLater) {
    frames(1);
    drive->ShootRocket();
    frames(12);  // 0.2 s
    drive->ShootRocket();
    frames(15);  // 0.45 s after the first tap
    EXPECT_EQ(launcher->shots_fired(), 0);
    frames(4);  // 0.517 s
    EXPECT_EQ(launcher->shots_fired(), 1);
    // Now 39 frames after the first tap but only 27 after the second, so each tap must keep its
    // own delay.
    frames(8);  // 0.45 s after the second
    EXPECT_EQ(launcher->shots_fired(), 1);
    frames(4);
    EXPECT_EQ(launcher->shots_fired(), 2);
    frames(60);
    EXPECT_EQ(launcher->shots_fired(), 2);
}

TEST_F(SnakeDrive, PausedGameHoldsTheRocketAndTheAimSwitchGoesBothWays) {
    frames(1);
    drive->ShootRocket();
    eng::Time::set_time_scale(0.0f);
    // Sixty unscaled frames would be a full second, twice the delay, so a timer that ignored the
    // time scale would fire here.
    frames(60);
    EXPECT_EQ(launcher->shots_fired(), 0);
    eng::Time::set_time_scale(1.0f);
    frames(32);
    EXPECT_EQ(launcher->shots_fired(), 1);

    // The argument is the new value of both flags: true switches aiming and seeking on.
    drive->Disable_On_Screen_Aim(true);
    EXPECT_TRUE(launcher->on_screen_aiming);
    EXPECT_TRUE(launcher->seeking);
    drive->Disable_On_Screen_Aim(false);
    EXPECT_FALSE(launcher->on_screen_aiming);
    EXPECT_FALSE(launcher->seeking);
}

}  // namespace
