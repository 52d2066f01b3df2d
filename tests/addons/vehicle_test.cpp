// The car controller package over the raycast vehicle: a plain 1200 kg car on a ground box,
// driven through the virtual axes as a player's controls write them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/addons/vehicle_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// The car goes on layer 8, so a mask built from this layer takes in the ground box and leaves out
// the car's own collider.
constexpr int ground_layer = 9;

// The world member is initialised before the constructor body runs, like the other members, so a
// World already exists when the body creates its first object.
struct CarWorld {
    CarWorld() {
        eng::Construction batch;
        GameObject* ground = GameObject::create("Ground");
        ground->set_layer(ground_layer);
        // The box is 1 high, so a centre at -0.5 puts its top face at y = 0, and heights in the
        // tests read directly as heights above the ground.
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        ground->add_component<eng::BoxCollider>()->set_size({2400.0f, 1.0f, 2400.0f});
        car = GameObject::create("Car");
        car->set_layer(8);
        car->transform().set_position({0.0f, 0.2f, 0.0f});
        auto* box = car->add_component<eng::BoxCollider>();
        box->set_size({1.8f, 0.5f, 4.0f});
        // The box is 0.5 high, so its underside lies 0.65 - 0.25 = 0.4 above the car's origin,
        // clear of the ground while the wheels carry the car.
        box->set_center({0.0f, 0.65f, 0.0f});
        body = car->add_component<eng::Rigidbody>();
        body->set_mass(1200.0f);
        control = car->add_component<eng::VehicleController>();
        // The order matters: the tests take index 0 as a front wheel and index 2 as a rear one.
        // Left is negative x and the front is positive z.
        const std::array<std::pair<const char*, Vector3>, 4> places = {{
            {"Wheel FL", {-0.85f, 0.36f, 1.3f}},
            {"Wheel FR", {0.85f, 0.36f, 1.3f}},
            {"Wheel RL", {-0.85f, 0.36f, -1.3f}},
            {"Wheel RR", {0.85f, 0.36f, -1.3f}},
        }};
        for (const auto& [name, at] : places) {
            GameObject* w = GameObject::create(name, car);
            w->transform().set_local_position(at);
            // Character 6 of the name is the letter after "Wheel ", so "Wheel FL" gives true and
            // "Wheel RL" false. A renamed wheel must keep its F or R at that place.
            control->wheels.push_back({&w->transform(), 0.36f, name[6] == 'F'});
            // The index is taken after the push, so wheel[i] and control->wheels[i] stand for the
            // same wheel. The array has room for four.
            wheel[control->wheels.size() - 1] = w;
        }
        // The forces are written as mass times acceleration, so 1200 must follow the mass set
        // above for the car to keep the same pull and braking.
        control->engine_force = 1200.0f * 6.5f;
        control->top_speed_kmh = 130.0f;
        control->brake_force = 1200.0f * 8.0f;
        control->ground_mask = 1u << ground_layer;
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count. Without it, a product such as 1/60 * 60
        // that came out just under 1 would be cut to no frame at all.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            world.frame(1.0 / 60.0);
    }
    // Each call writes both axes and the button, so a call without the third argument also
    // releases the hand brake.
    void controls(float vertical, float horizontal, bool hand_brake = false) {
        eng::Input::current().set_axis("Vertical", vertical);
        eng::Input::current().set_axis("Horizontal", horizontal);
        eng::Input::current().set_button("Jump", hand_brake);
    }
    Vector3 position() const { return car->transform().position(); }
    // The height of the turned up vector is the cosine of the tilt: 1 when level, 0 on its side,
    // negative on the roof. A bound of 0.9 allows about 26 degrees.
    float upright() const { return (car->transform().rotation() * Vector3(0, 1, 0)).y; }
    float yaw() const { return car->transform().euler_angles().y; }

    eng::World world;
    GameObject* car = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::VehicleController* control = nullptr;
    std::array<GameObject*, 4> wheel{};
};

TEST(Vehicle, RestsOnItsFourSuspensionsWithoutCreeping) {
    CarWorld w;
    auto* v = w.car->get_component<eng::RaycastVehicle>();
    w.seconds(3.0f);
    // These two stop the test on failure because the loop below dereferences v and indexes its
    // four wheels.
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->wheel_count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(v->grounded(i)) << i;
    // Settled a little into its springs, the tyres standing on the ground, going nowhere.
    EXPECT_NEAR(w.position().y, -0.06f, 0.04f);
    for (GameObject* wheel : w.wheel)
        EXPECT_NEAR(wheel->transform().position().y, 0.36f, 0.005f) << wheel->name();
    EXPECT_LT(glm::length(Vector3(w.position().x, 0.0f, w.position().z)), 0.05f);
    EXPECT_GT(w.upright(), 0.999f);
}

TEST(Vehicle, ThrottleDrivesItForwardUprightWithTheWheelsRollingUpToTheTopSpeed) {
    CarWorld w;
    w.seconds(0.5f);
    w.controls(1.0f, 0.0f);
    const float top_before = w.wheel[0]->transform().position().z;
    w.seconds(3.0f);
    // A steady 6.5 m/s² for three seconds would give about 29 m and 70 km/h, so the distance and
    // speed bounds leave room for losses.
    EXPECT_GT(w.position().z, 20.0f);
    EXPECT_LT(std::abs(w.position().x), 0.5f);
    EXPECT_GT(w.upright(), 0.99f);
    EXPECT_GT(w.control->speed_kmh(), 40.0f);
    // The wheel objects move with the car and roll forwards: from one frame to the next the
    // tyre's top turns towards the front (a positive turn about the car's right).
    EXPECT_GT(w.wheel[0]->transform().position().z - top_before, 20.0f);
    for (GameObject* wheel : w.wheel) {
        const Vector3 before = wheel->transform().rotation() * Vector3(0.0f, 1.0f, 0.0f);
        w.seconds(1.0f / 60.0f);
        const Vector3 after = wheel->transform().rotation() * Vector3(0.0f, 1.0f, 0.0f);
        // For a turn by angle a about x, the cross product's x is sin a, positive for a forward
        // roll under half a turn per frame. With a 0.36 m tyre that holds up to roughly 240 km/h.
        EXPECT_GT(glm::cross(before, after).x, 0.05f) << wheel->name();
    }
    auto* v = w.car->get_component<eng::RaycastVehicle>();
    EXPECT_GT(v->wheel_spin_degrees(0), 360.0f);
    w.seconds(12.0f);
    EXPECT_NEAR(w.control->speed_kmh(), 130.0f, 6.0f);
}

TEST(Vehicle, SteeringRightTurnsItRightAndAFullCircleComesRound) {
    CarWorld w;
    w.seconds(0.5f);
    w.controls(0.6f, 1.0f);
    w.seconds(0.5f);
    // The front wheels point right of the body; the rear ones straight on.
    auto* v = w.car->get_component<eng::RaycastVehicle>();
    EXPECT_GT(v->steering(0), 5.0f);
    EXPECT_EQ(v->steering(2), 0.0f);
    // The local x axis is the axle, which rolling leaves in place, so just the steering moves it.
    // Steered right by a, its dot product with the body's forward is -sin a.
    const Vector3 front_axis = w.wheel[0]->transform().rotation() * Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 body_forward = w.car->transform().forward();
    EXPECT_LT(glm::dot(front_axis, body_forward), -0.05f);  // the axle's right end swung back
    float turned = 0.0f, last = w.yaw();
    // The cap is 1800 frames, or 30 seconds, so a car that fails to turn ends the loop and fails
    // the check below.
    for (int i = 0; i < 60 * 30 && turned < 360.0f; ++i) {
        w.seconds(1.0f / 60.0f);
        // Summing small signed differences carries the count past the wrap of the yaw: from 359 to
        // 1 degree adds 2, not -358.
        turned += eng::delta_angle(last, w.yaw());
        last = w.yaw();
        ASSERT_GT(w.upright(), 0.9f) << "rolled over at " << turned;
    }
    EXPECT_GE(turned, 360.0f);
}

TEST(Vehicle, ReverseBrakesFirstThenBacksAndTheHandBrakeStopsIt) {
    CarWorld w;
    w.seconds(0.5f);
    w.controls(1.0f, 0.0f);
    w.seconds(3.0f);
    const float fast = w.control->speed_kmh();
    w.controls(-1.0f, 0.0f);
    w.seconds(1.0f);
    // At 9600 N on 1200 kg the brakes give 8 m/s², about 29 km/h lost in one second, so a drop of
    // 25 tells braking from coasting.
    EXPECT_LT(w.control->speed_kmh(), fast - 25.0f);
    w.seconds(4.0f);
    EXPECT_LT(w.control->speed_kmh(), -5.0f);
    // The car is rolling backwards here, so this covers stopping from reverse with no throttle
    // applied.
    w.controls(0.0f, 0.0f, true);
    w.seconds(3.0f);
    EXPECT_NEAR(w.control->speed_kmh(), 0.0f, 1.0f);
    EXPECT_GT(w.upright(), 0.99f);
}

}  // namespace
