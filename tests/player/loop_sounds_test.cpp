// The loops that follow play, through the silent mixer: the car's tyres squeal while it brakes
// hard at speed or slides sideways and fall silent once they grip; the snake's scales rasp while
// it crawls, higher the faster, and stop when it lies still.
#include <gtest/gtest.h>

#include "engine/addons/vehicle_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/content/car_driving.hpp"
#include "game/content/robot_car.hpp"
#include "game/content/robot_skins.hpp"
#include "game/content/robot_snake.hpp"
#include "game/core/layers.hpp"
#include "game/player/crawl_sound.hpp"
#include "game/player/skid_sound.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;

namespace {

// A street to drive and crawl on, in a world of its own.
struct Street {
    // The box is 1 high and centred at y = -0.5, so its top, the driving surface, lies at y = 0.
    Street() {
        eng::Construction batch;
        GameObject* ground = GameObject::create("Ground");
        ground->set_layer(Layers::Environment);
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        ground->add_component<eng::BoxCollider>()->set_size({2400.0f, 1.0f, 2400.0f});
    }
    // The input is shared and outlives the street. Resetting it here also covers a test that an
    // ASSERT leaves early with an axis still held.
    ~Street() { eng::Input::current().reset(); }
    void seconds(float s) {
        // Adding a half before the cast rounds to the nearest frame: 0.3 s gives 18.5, cut to 18.
        // A plain cast would lose a frame whenever the product fell just under a whole number.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            world.frame(1.0 / 60.0);
    }
    eng::World world;
};

TEST(LoopSounds, TheTyresSquealWhileTheCarBrakesHardOrSlidesAndStopOnceTheyGrip) {
    // Created before the street and the car, so the error count at the end covers building them as
    // well as driving.
    test::LogWatch log;
    Street street;
    GameObject* car = nullptr;
    eng::VehicleController* drive = nullptr;
    {
        eng::Construction batch;  // woken together, as a scene's car is
        car = build_car_body(0, "Car");
        drive = add_car_driving(*car, car_handling(0, robot_skins()[0]));
    }
    ASSERT_TRUE(drive);
    drive->takeInput = false;
    auto* skid = car->get_component<SkidSound>();
    ASSERT_TRUE(skid);
    street.seconds(0.5f);
    EXPECT_FALSE(skid->skidding()) << "at rest";

    // Called once and then left for three seconds of frames: the test relies on these controls
    // holding until the next drive() call.
    drive->drive(1.0f, 0.0f, false);
    street.seconds(3.0f);
    EXPECT_GT(drive->speed_kmh(), 40.0f);
    EXPECT_FALSE(skid->skidding()) << "straight under power the tyres grip";

    drive->drive(-1.0f, 0.0f, false);  // the brakes, hard
    // Eighteen frames, short enough that the car is still rolling fast when the squeal and its
    // volume are read.
    street.seconds(0.3f);
    EXPECT_TRUE(skid->skidding());
    const float hard = skid->tyres->volume();
    EXPECT_GT(hard, 0.5f);
    street.seconds(4.0f);
    EXPECT_LT(drive->speed_kmh(), 5.0f);
    EXPECT_FALSE(skid->skidding()) << "stopped, it grips again";

    // The brake from the previous step is still held, so it is released first; the squeal that
    // follows then comes from the sideways slide alone.
    drive->drive(0.0f, 0.0f, false);
    // Replaces the whole velocity, so the car moves purely along its own right at 8 m/s. Six
    // frames later the slip need only exceed 2, which leaves room for the tyres to have slowed it.
    car->get_component<eng::Rigidbody>()->set_velocity(car->transform().right() * 8.0f);
    street.seconds(0.1f);
    EXPECT_TRUE(skid->skidding()) << "thrown sideways, it slides";
    EXPECT_GT(skid->slip(), 2.0f) << "metres a second sideways";
    street.seconds(3.0f);
    EXPECT_FALSE(skid->skidding()) << "the slide is over";
    EXPECT_EQ(log.count(eng::log::Level::error), 0u);
}

TEST(LoopSounds, TheSnakeRaspsWhileItCrawlsHigherTheFasterAndIsStillWhenItStops) {
    test::LogWatch log;
    Street street;
    GameObject* snake = build_robot_snake("Snake");
    // Starts 0.1 above the ground's top at y = 0, and the half second that follows lets it come to
    // rest before the silence is checked.
    snake->transform().set_position({0.0f, 0.1f, 0.0f});
    auto* crawl = snake->get_component<CrawlSound>();
    ASSERT_TRUE(crawl);
    street.seconds(0.5f);
    EXPECT_FALSE(crawl->crawling()) << "lying still";

    // Part of the full axis, to give a slower crawl whose pitch serves as the baseline.
    eng::Input::current().set_axis("Vertical", 0.6f);
    street.seconds(1.5f);
    ASSERT_TRUE(crawl->crawling());
    // Read only once the crawl is confirmed. Comparing the later pitch with this one keeps the
    // test independent of the actual pitch values.
    const float slow = crawl->scales->pitch();
    // Raised straight from 0.6 without a stop, so the pitch has to follow the speed within one
    // continuous crawl.
    eng::Input::current().set_axis("Vertical", 1.0f);
    street.seconds(1.5f);
    EXPECT_GT(crawl->speed(), 1.0f);
    EXPECT_GT(crawl->scales->pitch(), slow) << "faster, higher";

    eng::Input::current().set_axis("Vertical", 0.0f);
    // The axis is let go first, then two seconds pass for the snake to lose its speed; the sound
    // is expected to end with the movement.
    street.seconds(2.0f);
    EXPECT_FALSE(crawl->crawling()) << "stopped";
    EXPECT_EQ(log.count(eng::log::Level::error), 0u);
}

}  // namespace
