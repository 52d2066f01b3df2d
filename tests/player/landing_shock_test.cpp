// The landing shock over a robot whose grounded flag the test sets: what the sphere around it
// reaches (cars thrown, enemies hurt once each), and which transform controls come back.
#include <gtest/gtest.h>

#include "engine/core/class_info.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "game/player/jump_effect.hpp"
#include "game/player/third_person_character.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

class JumpHits : public eng::Behaviour {
    ENG_COMPONENT(JumpHits)

  public:
    static void describe(eng::ClassDescriber& d) { d.op("PlayerJumpDamage", &JumpHits::hit); }
    void hit() { ++count; }
    int count = 0;
};

class LandingShock : public ::testing::Test {
  protected:
    LandingShock() {
        eng::Construction batch;
        robot = GameObject::create("Robot");
        robot->transform().set_position({0.0f, 0.0f, 0.0f});
        // The grounded flag is the test's to set: its character never runs.
        GameObject* legs = GameObject::create("Legs");
        tps = legs->add_component<ThirdPersonCharacter>();
        tps->set_enabled(false);
        shock = robot->add_component<JumpEffect>();
        shock->tps_controller = tps;
        shock->jump_Hit_effect.clear();
        button1 = GameObject::create("TransformBtn");
        button2 = GameObject::create("TransformBtn_snake");
        shock->transformButton1 = button1;
        shock->transformButton2 = button2;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0 / 60.0);
    }
    // Airborne for a few frames, then down.
    void jump_and_land() {
        tps->m_IsGrounded = false;
        frames(3);
        tps->m_IsGrounded = true;
        frames(1);
    }
    // A car-like box body without gravity, `length` long along x, centred at `at`.
    eng::Rigidbody* car(const Vector3& at, float length = 4.0f) {
        GameObject* c = GameObject::create("TrafficCar");
        c->set_tag("car");
        c->transform().set_position(at);
        c->add_component<eng::BoxCollider>()->set_size({length, 1.4f, 2.0f});
        auto* body = c->add_component<eng::Rigidbody>();
        body->set_use_gravity(false);
        body->set_mass(20.0f);
        return body;
    }

    eng::World world;
    GameObject* robot = nullptr;
    ThirdPersonCharacter* tps = nullptr;
    JumpEffect* shock = nullptr;
    GameObject* button1 = nullptr;
    GameObject* button2 = nullptr;
};

TEST_F(LandingShock, AnEnemyIsHurtOnceHoweverManyOfItsCollidersTheSphereReaches) {
    GameObject* enemy = GameObject::create("EnemyRobot");
    enemy->set_tag("Enemy");
    enemy->transform().set_position({3.0f, 0.0f, 0.0f});
    enemy->add_component<eng::BoxCollider>();
    auto* hits = enemy->add_component<JumpHits>();
    for (int i = 0; i < 2; ++i) {
        GameObject* part = GameObject::create("Part", enemy);
        part->set_tag("Enemy");
        part->transform().set_local_position({0.0f, 1.0f + static_cast<float>(i), 0.0f});
        part->add_component<eng::SphereCollider>();
    }
    // An enemy without a handler is passed over; the one after it still gets its message.
    GameObject* deaf = GameObject::create("Deaf");
    deaf->set_tag("Enemy");
    deaf->transform().set_position({-3.0f, 0.0f, 0.0f});
    deaf->add_component<eng::BoxCollider>();
    GameObject* far = GameObject::create("FarEnemy");
    far->set_tag("Enemy");
    far->transform().set_position({0.0f, 0.0f, 25.0f});
    far->add_component<eng::BoxCollider>();
    auto* far_hits = far->add_component<JumpHits>();

    test::LogWatch log;
    frames(1);  // a fresh effect counts as airborne: the first grounded frame lands
    EXPECT_EQ(hits->count, 1);
    EXPECT_EQ(far_hits->count, 0);
    EXPECT_EQ(log.count(eng::log::Level::error), 0u);
    frames(5);  // standing still sends nothing more
    EXPECT_EQ(hits->count, 1);
    jump_and_land();
    EXPECT_EQ(hits->count, 2);
    EXPECT_EQ(shock->shocks(), 2);
}

TEST_F(LandingShock, CarsReachingIntoTheSphereAreThrownUpAndAwayOthersStayPut) {
    struct Case {
        const char* what;
        Vector3 at;
        float length;
        bool thrown;
    };
    const Case cases[] = {
        {"near", {5.0f, 0.7f, 0.0f}, 4.0f, true},
        {"centre outside, bonnet inside", {21.0f, 0.7f, 0.0f}, 4.0f, true},
        {"wholly outside", {23.0f, 0.7f, 0.0f}, 4.0f, false},
    };
    std::vector<eng::Rigidbody*> bodies;
    for (const Case& c : cases)
        bodies.push_back(car(c.at, c.length));
    // A car without a body is skipped without stopping the shock.
    GameObject* shell = GameObject::create("Shell");
    shell->set_tag("car");
    shell->transform().set_position({-4.0f, 0.7f, 0.0f});
    shell->add_component<eng::BoxCollider>();
    frames(2);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Vector3 v = bodies[i]->velocity();
        if (cases[i].thrown) {
            EXPECT_GT(v.x, 0.0f) << cases[i].what;
            EXPECT_GT(v.y, 0.0f) << cases[i].what << ": thrown up";
        } else {
            EXPECT_EQ(v, Vector3(0.0f)) << cases[i].what;
        }
    }
}

TEST_F(LandingShock, OneBodyMadeOfSeveralCollidersGetsOnePush) {
    eng::Rigidbody* single = car({5.0f, 0.7f, 0.0f});
    eng::Rigidbody* double_shell = car({-5.0f, 0.7f, 0.0f});
    GameObject* roof = GameObject::create("Roof", &double_shell->game_object());
    roof->set_tag("car");
    roof->transform().set_local_position({0.0f, 1.0f, 0.0f});
    roof->add_component<eng::BoxCollider>()->set_size({2.0f, 0.5f, 1.8f});
    frames(1);
    // Same distance from the robot: one push each, so the same speed away.
    EXPECT_NEAR(glm::length(single->velocity()), glm::length(double_shell->velocity()), 0.05f);
}

TEST_F(LandingShock, LandingShowsOnlyTheControlsTheJumpHid) {
    frames(1);
    // Aim mode hid the snake control before the jump; the car control was on show.
    button2->set_active(false);
    tps->m_IsGrounded = false;
    frames(2);
    EXPECT_FALSE(button1->active_self());
    EXPECT_FALSE(button2->active_self());
    tps->m_IsGrounded = true;
    frames(1);
    EXPECT_TRUE(button1->active_self());
    EXPECT_FALSE(button2->active_self());
}

}  // namespace
