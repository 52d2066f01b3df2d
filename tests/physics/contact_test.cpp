/*
 * Steps small scenes of boxes and balls and checks which enter, exit and hit hooks their
 * components receive. ContactLog turns each hook call into a line "own name, event, other name" in
 * a journal shared by the whole file, and the tests compare that journal with what they expect.
 * The two sides of a pair may be told in either order, so such pairs are compared unordered. The
 * kinematic tests also read the number of pairs the physics world holds, which shows contacts that
 * no hook reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "physics_fixture.hpp"

using namespace eng;

namespace {

// Kept outside the components so that lines from different objects land in one list, in the order
// the hooks ran.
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
        // A failed ASSERT returns from this hook only, before contacts[0] is read; the test body
        // carries on, marked as failed.
        ASSERT_FALSE(c.contacts.empty());
        last_normal = c.contacts[0].normal;
        last_relative_velocity = c.relative_velocity;
    }
    // Values of the latest hit, as seen from this component's own object; zero until there is one.
    Vector3 last_normal{0.0f};
    Vector3 last_relative_velocity{0.0f};
};

// Destroys whatever enters its trigger, and itself.
class Destroyer : public Behaviour {
    ENG_COMPONENT(Destroyer)
    void on_trigger_enter(Collider& other) override {
        // Both objects are destroyed while the physics step is still handing out events. The
        // object is used once more after its own destroy, so destruction has to wait until the
        // hook has returned.
        destroy(&other.game_object());
        destroy(&game_object());
        game_object().set_active(false);
    }
};

class ContactTest : public test::PhysicsTest {
  protected:
    // The journal outlives a test, so lines from an earlier one would otherwise count in the next.
    void SetUp() override { journal.clear(); }
};

TEST_F(ContactTest, TriggerEnterFiresOnceAndExitWhenTheBodyLeavesOnBothObjects) {
    // The last two arguments are the layer and the trigger flag. The zone spans -1 to 1 on each
    // axis.
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zone->add_component<ContactLog>();
    Rigidbody* rb = ball("Ball", {0, 0, -5});
    rb->game_object().add_component<ContactLog>();
    // Without this the ball would sink on its way to the zone. At 6 m/s for two seconds it goes
    // from z = -5 to about 7.
    rb->set_use_gravity(false);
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
    // The ball stays on the ground for the rest of the run, so one line per side also shows that a
    // lasting contact is not reported again.
    EXPECT_THAT(journal, testing::UnorderedElementsAre("Ball hit Ground", "Ground hit Ball"));
    EXPECT_NEAR(log->last_normal.y, 1.0f, 1e-3f);    // pointing at the ball
    // The velocity is the other side's minus the own one: a ball falling at 5 m/s onto a still
    // ground sees +5 in y.
    EXPECT_GT(log->last_relative_velocity.y, 3.0f);  // the ground "rises" to meet it
}

TEST_F(ContactTest, StaticCollidersDoNotReportToEachOther) {
    box("A", {0, 0, 0}, {2, 2, 2}, 0, true)->add_component<ContactLog>();
    // Overlaps A from x = -0.5 to 1, but neither box has a Rigidbody, so nothing is reported even
    // though A is a trigger.
    box("B", {0.5f, 0, 0}, {2, 2, 2})->add_component<ContactLog>();
    run(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, IgnoredLayerPairsPassThroughEachOther) {
    Physics::ignore_layer_collision(3, 5);
    // Set as (3, 5) and read as (5, 3): the order of the layers must not matter.
    EXPECT_TRUE(Physics::get_ignore_layer_collision(5, 3));
    box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 5);
    Rigidbody* rb = ball("Ball", {0, 1, 0});
    rb->game_object().set_layer(3);
    run(60);
    // The slab's underside is at y = -1, so the ball has gone right through.
    EXPECT_LT(rb->transform().position().y, -1.0f);
    Physics::ignore_layer_collision(3, 5, false);
    EXPECT_FALSE(Physics::get_ignore_layer_collision(3, 5));
}

TEST_F(ContactTest, AHookThatDestroysBothObjectsIsSafe) {
    box("Trap", {0, 0, 0}, {2, 2, 2}, 0, true)->add_component<Destroyer>();
    // Shares its place with the trap, so the ball enters both at once and the zone's event may
    // still be due when the trap destroys the ball.
    GameObject* other_zone = box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    other_zone->add_component<ContactLog>();
    Rigidbody* rb = ball("Ball", {0, 0, 0});
    rb->set_use_gravity(false);
    rb->game_object().add_component<ContactLog>();
    run(3);
    EXPECT_FALSE(GameObject::find("Ball"));
    EXPECT_FALSE(GameObject::find("Trap"));
    // Steps on after the objects are gone, when pairs that still referred to them would show up.
    run(3);
}

TEST_F(ContactTest, TriggersMovingWithABodyDoNotTouchTheirOwnBody) {
    Rigidbody* rb = ball("Robot", {0, 0, 0});
    rb->set_use_gravity(false);
    GameObject* hand = GameObject::create("Hand", &rb->game_object());
    // The hand has no Rigidbody of its own, so its collider belongs to the robot's body and
    // overlaps the robot's ball from the start.
    hand->add_component<BoxCollider>()->set_trigger(true);
    hand->add_component<ContactLog>();
    GameObject* target = box("Target", {0, 0, 3}, {1, 1, 1});
    run(2);
    EXPECT_TRUE(journal.empty());
    // Brings the hand to the target's near face at z = 2.5. Neither the robot nor the target
    // carries a ContactLog, so the one line comes from the hand.
    rb->transform().set_position({0, 0, 2.5f});
    run(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Hand enter Target"}));
    (void)target;
}

// A crowd of kinematic bodies (the enemies, moved by their agents) costs no narrow phase among
// itself: two of them never pair, while each still meets the ground, walls, dynamic bodies and
// triggers.
class KinematicCrowdTest : public ContactTest {
  protected:
    Rigidbody* kinematic(const std::string& name, const Vector3& at) {
        Rigidbody* rb = ball(name, at);
        rb->game_object().set_layer(10);
        rb->set_kinematic(true);
        return rb;
    }
    // Counts pairs whether or not a hook hears of them.
    std::size_t pairs() { return world.system<PhysicsWorld>().pair_count(); }
};

TEST_F(KinematicCrowdTest, TwoKinematicBodiesPassThroughEachOtherUntilOneTurnsDynamic) {
    Rigidbody* a = kinematic("A", {0, 0, 0});
    Rigidbody* b = kinematic("B", {0.3f, 0, 0});
    a->game_object().add_component<ContactLog>();
    b->game_object().add_component<ContactLog>();
    for (float x : {0.0f, -0.3f, -1.5f}) {
        b->transform().set_position({x, 0, 0});
        run(1);
        EXPECT_EQ(pairs(), 0u) << x;
    }
    EXPECT_TRUE(journal.empty());
    // Position and gravity are settled before the switch, so B turns dynamic while overlapping A
    // and at rest; the next step has to form the pair.
    b->transform().set_position({0.3f, 0, 0});
    b->set_use_gravity(false);
    b->set_kinematic(false);
    run(1);
    EXPECT_EQ(pairs(), 1u);
    EXPECT_THAT(journal, testing::UnorderedElementsAre("A hit B", "B hit A"));
}

TEST_F(KinematicCrowdTest, AKinematicBodyStillMeetsEverythingElse) {
    struct Case {
        const char* other;
        // Builds something overlapping the enemy at the origin, returns it.
        std::function<GameObject*()> build;
        // Empty for the ground and the wall: the pair exists, but a kinematic body against a
        // static one gives no report.
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"ground",
         [this] {
             // The top face lies at y = -0.25, inside the enemy's ball.
             return box("Ground", {0, -0.75f, 0}, {10, 1, 10});
         },
         {}},
        {"wall",
         [this] {
             // The near face lies at x = 0.25, again inside the ball.
             return box("Wall", {0.75f, 0, 0}, {1, 4, 10});
         },
         {}},
        {"dynamic body",
         [this] {
             Rigidbody* car = ball("Car", {0.6f, 0, 0});
             car->set_use_gravity(false);
             car->game_object().add_component<ContactLog>();
             return &car->game_object();
         },
         {"Car hit Enemy", "Enemy hit Car"}},
        {"trigger on a kinematic body",
         [this] {
             Rigidbody* player = kinematic("Player", {0, 0, 3});
             GameObject* fist = GameObject::create("Fist", &player->game_object());
             // Puts the fist at z = 3 - 2.5 = 0.5, in reach of the enemy, while the player's own
             // ball stays 3 m away. The single pair is therefore the fist's.
             fist->transform().set_local_position({0, 0, -2.5f});
             fist->add_component<BoxCollider>()->set_trigger(true);
             fist->add_component<ContactLog>();
             return &player->game_object();
         },
         {"Fist enter Enemy", "Enemy enter Fist"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Rigidbody* enemy = kinematic("Enemy", {0, 0, 0});
        enemy->game_object().add_component<ContactLog>();
        GameObject* other = c.build();
        run(2);
        EXPECT_EQ(pairs(), 1u) << c.other;
        EXPECT_THAT(journal, testing::UnorderedElementsAreArray(c.reported)) << c.other;
        destroy(&enemy->game_object());
        destroy(other);
        // Clears the old pair before the next case counts. Exit lines written here vanish when the
        // journal is emptied at the top of the loop.
        run(1);
    }
}

}  // namespace
