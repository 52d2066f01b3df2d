/*
 * Checks which trigger and collision hooks run, on which objects and how often. Logging components
 * append a line to a shared journal from inside their hooks, and the tests step the world and
 * compare the journal with what they expect. Where both sides of a pair log, the order within the
 * pair is left open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collision.hpp"
#include "physics_fixture.hpp"

using namespace eng;

namespace {

// Shared by the components of a test and outliving the fixture, which is why SetUp clears it.
std::vector<std::string> journal;

class ContactLog : public Behaviour {
    ENG_COMPONENT(ContactLog)
    void on_trigger_enter(Collider& other) override {
        journal.push_back(game_object().name() + " enter " + other.game_object().name());
    }
    void on_trigger_exit(Collider& other) override {
        journal.push_back(game_object().name() + " exit " + other.game_object().name());
    }
    void on_collision_enter(const Collision& c) override {
        journal.push_back(game_object().name() + " hit " + c.game_object->name());
        // A failed ASSERT returns from this hook, so the first contact is never read from an empty
        // list. The journal line is already written by then.
        ASSERT_FALSE(c.contacts.empty());
        last_normal = c.contacts[0].normal;
        last_relative_velocity = c.relative_velocity;
    }
    Vector3 last_normal{0.0f};
    Vector3 last_relative_velocity{0.0f};
};

// Destroys whatever enters its trigger, and itself.
class Destroyer : public Behaviour {
    ENG_COMPONENT(Destroyer)
    void on_trigger_enter(Collider& other) override {
        // Both objects are marked and this one is switched off while contacts are still being
        // reported. The use of game_object() after its destroy call relies on destruction being
        // deferred.
        destroy(&other.game_object());
        destroy(&game_object());
        game_object().set_active(false);
    }
};

class ContactTest : public test::PhysicsTest {
  protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(ContactTest, TriggerEnterFiresOnceAndExitWhenTheBodyLeavesOnBothObjects) {
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zone->add_component<ContactLog>();
    Rigidbody* rb = ball("Ball", {0, 0, -5});
    rb->game_object().add_component<ContactLog>();
    rb->set_use_gravity(false);
    // The zone ends at z -1 and 1 and the ball has radius 0.5, so they touch while its centre is
    // between -1.5 and 1.5. At 6 m/s that is from about 0.6 to 1.1 s, and after 2 s the ball is
    // near z 7.
    rb->set_velocity({0, 0, 6});
    run(120);  // crosses the zone within two seconds
    // Both sides of a pair hear of it in either order; the exit comes after the enter.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 2),
                testing::UnorderedElementsAre("Zone enter Ball", "Ball enter Zone"));
    EXPECT_THAT(std::vector(journal.begin() + 2, journal.end()),
                testing::UnorderedElementsAre("Zone exit Ball", "Ball exit Zone"));
    EXPECT_GT(rb->transform().position().z, 6.0f);  // a trigger does not stop it
}

TEST_F(ContactTest, CollisionEnterReportsTheOtherSideOnceWithItsContact) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 10})->add_component<ContactLog>();
    Rigidbody* rb = ball("Ball", {0, 2, 0});
    auto* log = rb->game_object().add_component<ContactLog>();
    run(120);
    EXPECT_THAT(journal, testing::UnorderedElementsAre("Ball hit Ground", "Ground hit Ball"));
    EXPECT_NEAR(log->last_normal.y, 1.0f, 1e-3f);    // pointing at the ball
    // The value is the other side's velocity minus the ball's own: 0 minus a downward speed gives
    // a positive y.
    EXPECT_GT(log->last_relative_velocity.y, 3.0f);  // the ground "rises" to meet it
}

TEST_F(ContactTest, StaticCollidersDoNotReportToEachOther) {
    box("A", {0, 0, 0}, {2, 2, 2}, 0, true)->add_component<ContactLog>();
    // The boxes overlap from x -0.5 to 1, but neither has a Rigidbody.
    box("B", {0.5f, 0, 0}, {2, 2, 2})->add_component<ContactLog>();
    run(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, IgnoredLayerPairsPassThroughEachOther) {
    Physics::ignore_layer_collision(3, 5);
    // The pair is read back in reverse order to show that it is symmetric.
    EXPECT_TRUE(Physics::get_ignore_layer_collision(5, 3));
    box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 5);
    Rigidbody* rb = ball("Ball", {0, 1, 0});
    rb->game_object().set_layer(3);
    run(60);
    EXPECT_LT(rb->transform().position().y, -1.0f);
    // The setting is made through a static call, so the pair is put back before the test ends.
    Physics::ignore_layer_collision(3, 5, false);
    EXPECT_FALSE(Physics::get_ignore_layer_collision(3, 5));
}

TEST_F(ContactTest, AHookThatDestroysBothObjectsIsSafe) {
    box("Trap", {0, 0, 0}, {2, 2, 2}, 0, true)->add_component<Destroyer>();
    // This second zone overlaps the ball too, so the ball has another pair under way when the trap
    // destroys it.
    GameObject* other_zone = box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    other_zone->add_component<ContactLog>();
    Rigidbody* rb = ball("Ball", {0, 0, 0});
    rb->set_use_gravity(false);
    rb->game_object().add_component<ContactLog>();
    run(3);
    EXPECT_FALSE(GameObject::find("Ball"));
    EXPECT_FALSE(GameObject::find("Trap"));
    // More frames run after the removal, to bring out anything that still refers to the destroyed
    // objects.
    run(3);
}

TEST_F(ContactTest, TriggersMovingWithABodyDoNotTouchTheirOwnBody) {
    Rigidbody* rb = ball("Robot", {0, 0, 0});
    rb->set_use_gravity(false);
    GameObject* hand = GameObject::create("Hand", &rb->game_object());
    hand->add_component<BoxCollider>()->set_trigger(true);
    hand->add_component<ContactLog>();
    GameObject* target = box("Target", {0, 0, 3}, {1, 1, 1});
    run(2);
    EXPECT_TRUE(journal.empty());
    rb->transform().set_position({0, 0, 2.5f});
    run(2);
    // The target's near face is at z 2.5, where the robot now stands. Its own ball touches the
    // target as well, but neither of those two has a log, so one line is expected.
    EXPECT_EQ(journal, (std::vector<std::string>{"Hand enter Target"}));
    (void)target;
}

}  // namespace
