/*
 * Checks how rigid bodies fall, take forces and stay in step with their objects' transforms. Tests
 * act on a body or its transform, run some frames, then read the state back from either side;
 * changes made by hand have to reach the physics body, and simulated motion has to reach the
 * transform. Gravity is switched off where it would blur the value being measured.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/math/rotation.hpp"
#include "physics_fixture.hpp"

using namespace eng;

namespace {

class RigidbodyTest : public test::PhysicsTest {};

TEST_F(RigidbodyTest, SphereFallsOntoBoxAndComesToRestOnIt) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* rb = ball("Ball", {0, 5, 0});
    // Twenty frames are a third of a second, in which Earth gravity pulls a body down about 0.54
    // m, just past the 0.5 asserted.
    run(20);
    EXPECT_LT(rb->transform().position().y, 4.5f);  // it does fall
    run(280);
    // The ground's top is at y 0, so a resting ball's centre is one radius above it.
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
}

TEST_F(RigidbodyTest, MovingTheTransformByHandMovesTheBody) {
    Rigidbody* rb = ball("Ball", {0, 0, 0});
    rb->set_use_gravity(false);
    // The body is simulated once at its first place, so the move by hand has to override a
    // position that physics already holds.
    run(1);
    rb->transform().set_position({5, 2, 0});
    run(1);
    EXPECT_NEAR(glm::distance(rb->position(), Vector3(5, 2, 0)), 0.0f, 1e-4f);
    // The ray shows that queries find the collider at the new place too.
    ASSERT_TRUE(Physics::raycast({5, 10, 0}, -vec_up));
}

TEST_F(RigidbodyTest, ExplosionThrowsABodyAwayAndUp) {
    Rigidbody* rb = ball("Car", {3, 0, 0});
    rb->set_use_gravity(false);
    // The lift of 20 puts the apparent origin at (0, -20, 0), so the push runs along (3, 20, 0),
    // far more up than sideways. No frame is run, because an impulse changes the velocity at once.
    rb->add_explosion_force(100.0f, {0, 0, 0}, 20.0f, 20.0f, ForceMode::impulse);
    EXPECT_GT(rb->velocity().x, 0.0f);
    EXPECT_GT(rb->velocity().y, rb->velocity().x);  // the lifted origin throws it mostly up
    // At 30 m the body is beyond the radius of 20 and must get exactly nothing.
    Rigidbody* far = ball("Far", {30, 0, 0});
    far->add_explosion_force(100.0f, {0, 0, 0}, 20.0f, 20.0f, ForceMode::impulse);
    EXPECT_EQ(far->velocity(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expected_speed;  // after one step of 1/60 s with a push of 6 on 2 kg
    };
    // The first two modes act over the step and the last two at once; force and impulse divide by
    // the mass, the others ignore it. That gives 0.05, 0.1, 3 and 6 m/s.
    for (Case c :
         {Case{ForceMode::force, 6.0f / 2.0f / 60.0f}, Case{ForceMode::acceleration, 6.0f / 60.0f},
          Case{ForceMode::impulse, 3.0f}, Case{ForceMode::velocity_change, 6.0f}}) {
        // The mode's number spaces the balls out along x.
        Rigidbody* rb = ball("B", {10.0f * static_cast<float>(c.mode), 0, 0});
        rb->set_use_gravity(false);
        rb->set_mass(2.0f);
        rb->add_force({6, 0, 0}, c.mode);
        run(1);
        EXPECT_NEAR(rb->velocity().x, c.expected_speed, 1e-3f) << static_cast<int>(c.mode);
        destroy(&rb->game_object());
    }
}

TEST_F(RigidbodyTest, FrozenRotationSurvivesOffCentreForces) {
    // The free ball is the control: it shows that the same push does cause a spin, so the frozen
    // result means something.
    Rigidbody* free_rb = ball("Free", {0, 0, 0});
    Rigidbody* frozen = ball("Frozen", {5, 0, 0});
    frozen->set_constraints(freeze_rotation);
    for (Rigidbody* rb : {free_rb, frozen}) {
        rb->set_use_gravity(false);
        // The push is applied 0.5 above the centre, at the top of the ball, which gives it a lever
        // arm.
        Vector3 at = rb->position() + Vector3(0, 0.5f, 0);
        rb->add_force_at_position({10, 0, 0}, at, ForceMode::impulse);
    }
    run(30);
    EXPECT_GT(angle_between(free_rb->transform().rotation(), quat_identity()), 10.0f);
    EXPECT_LT(angle_between(frozen->transform().rotation(), quat_identity()), 0.01f);
    EXPECT_GT(frozen->velocity().x, 1.0f);  // the push still moves it
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    Rigidbody* rb = ball("K", {0, 0, 0});
    rb->set_kinematic(true);
    rb->add_force({0, 1000, 0}, ForceMode::impulse);
    run(10);
    // Exact equality is meant: neither the impulse nor gravity may move a kinematic body at all.
    EXPECT_EQ(rb->transform().position(), Vector3(0.0f));
    rb->move_position({0, 0, 1});
    run(1);
    EXPECT_NEAR(rb->position().z, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DeactivatedBodyComesBackWhereItsObjectIs) {
    box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    Rigidbody* rb = ball("Ball", {0, 0.5f, 0});
    run(5);
    rb->game_object().set_active(false);
    rb->transform().set_position({10, 0.5f, 0});
    // The ray comes down at the ball's old place and should reach the ground, whose collider has
    // no body. A ball left behind would show up here with one.
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, -vec_up)->collider->attached_rigidbody());
    rb->game_object().set_active(true);
    run(5);
    EXPECT_NEAR(rb->transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, AttachedRigidbodyIsTheBodyTheColliderMovesWithUntilItGoes) {
    Rigidbody* rb = ball("Ball", {0, 5, 0});
    rb->set_use_gravity(false);
    // The child has a collider but no Rigidbody, so it belongs to the body on its parent.
    GameObject* child = GameObject::create("Sensor", &rb->game_object());
    auto* sensor = child->add_component<SphereCollider>();
    sensor->set_trigger(true);
    auto* own = rb->game_object().get_component<SphereCollider>();
    run(1);
    EXPECT_EQ(own->attached_rigidbody(), rb);
    EXPECT_EQ(sensor->attached_rigidbody(), rb);
    // Setting a shape to the value it has is no change: the body stays as it is.
    own->set_radius(own->radius());
    EXPECT_EQ(own->attached_rigidbody(), rb);
    // Only the Rigidbody component is destroyed. The objects and their colliders live on, as the
    // last check confirms.
    world.destroy(rb);
    EXPECT_EQ(sensor->attached_rigidbody(), nullptr);  // marked: no longer found
    // The frame lets the marked body be removed, after which neither collider may still refer to
    // it.
    run(1);
    EXPECT_EQ(own->attached_rigidbody(), nullptr);
    EXPECT_EQ(sensor->attached_rigidbody(), nullptr);
    EXPECT_TRUE(sensor->in_world());
}

TEST_F(RigidbodyTest, InspectorReadsAndWritesBodyFields) {
    Rigidbody* rb = ball("B", {0, 0, 0});
    const ClassInfo& info = rb->class_info();
    ASSERT_TRUE(info.find_field("velocity"));
    // A setter returns an error text, and an empty one means the value was accepted.
    EXPECT_EQ(info.find_field("isKinematic")->set(*rb, true), "");
    EXPECT_TRUE(rb->is_kinematic());
    // Text is no number, so the setter must answer with an error.
    EXPECT_NE(info.find_field("mass")->set(*rb, "heavy"), "");
    EXPECT_EQ(info.find_field("velocity")->set(*rb, nlohmann::json::array({1, 2, 3})), "");
}

}  // namespace
