/*
 * Checks how a message sent by name reaches the operations that components register in describe,
 * and what the sender gets back. Handlers append to the shared calls list, which the fixture
 * clears before each test. The number returned counts the components that have the operation, even
 * if the argument did not fit and the handler was skipped. Logged looks at the log lines written
 * since it was created, so it has to be declared before the call being checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"

using namespace eng;

namespace {

std::vector<std::string> calls;

class Health : public Behaviour {
    ENG_COMPONENT(Health)
    static void describe(ClassDescriber& d) {
        // The string is the name that send_message looks up; a method not registered here cannot
        // be reached by message.
        d.op("ApplyDamage", &Health::ApplyDamage);
        d.op("Heal", &Health::Heal);
    }
    float hp = 100.0f;
    void ApplyDamage(float amount) {
        hp -= amount;
        calls.push_back("Health.ApplyDamage");
    }
    void Heal() { calls.push_back("Health.Heal"); }
};

// Ignores the argument it is sent.
class Flash : public Behaviour {
    ENG_COMPONENT(Flash)
    static void describe(ClassDescriber& d) { d.op("ApplyDamage", &Flash::ApplyDamage); }
    void ApplyDamage() { calls.push_back("Flash.ApplyDamage"); }
};

class Bystander : public Behaviour {
    ENG_COMPONENT(Bystander)
};

struct Logged {
    std::uint64_t from = log::last_seq();
    int errors() const {
        int n = 0;
        for (const auto& l : log::lines_since(from))
            n += l.level == log::Level::error;
        return n;
    }
    std::string last() const {
        // With no new lines the result is an empty string, because back() on an empty container is
        // undefined.
        auto lines = log::lines_since(from);
        return lines.empty() ? "" : lines.back().text;
    }
};

class MessagesTest : public testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    World world;
};

}  // namespace

TEST_F(MessagesTest, MessageReachesEveryComponentWithTheOperation) {
    auto* enemy = GameObject::create("Enemy");
    auto* health = enemy->add_component<Health>();
    enemy->add_component<Bystander>();
    enemy->add_component<Flash>();
    // Two of the three components count, as Bystander registers no operation. The handlers run in
    // attach order.
    EXPECT_EQ(enemy->send_message("ApplyDamage", 25.0f), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Health.ApplyDamage", "Flash.ApplyDamage"}));
    EXPECT_FLOAT_EQ(health->hp, 75.0f);
}

TEST_F(MessagesTest, DisabledComponentStillReceivesButInactiveObjectDoesNot) {
    auto* enemy = GameObject::create("Enemy");
    enemy->add_component<Health>()->set_enabled(false);
    // Disabling the behaviour does not stop messages; deactivating its object does.
    EXPECT_EQ(enemy->send_message("Heal"), 1);
    enemy->set_active(false);
    EXPECT_EQ(enemy->send_message("Heal"), 0);
}

TEST_F(MessagesTest, RequiredReceiverMissingIsAnErrorNamingObjectAndMessage) {
    auto* parent = GameObject::create("Level");
    auto* rock = GameObject::create("Rock", parent);
    rock->add_component<Bystander>();
    Logged logged;
    // The last argument says whether a receiver is required. The result is 0 either way, and only
    // the required form logs an error.
    EXPECT_EQ(rock->send_message("PlayerJumpDamage", {}, false), 0);
    EXPECT_EQ(logged.errors(), 0);
    EXPECT_EQ(rock->send_message("PlayerJumpDamage", {}, true), 0);
    EXPECT_EQ(logged.errors(), 1);
    EXPECT_NE(logged.last().find("PlayerJumpDamage"), std::string::npos);
    // The error gives the path from the root, not just the object's own name.
    EXPECT_NE(logged.last().find("Level/Rock"), std::string::npos);
}

TEST_F(MessagesTest, ArgumentThatDoesNotFitIsAnErrorAndTheHandlerIsSkipped) {
    auto* enemy = GameObject::create("Enemy");
    auto* health = enemy->add_component<Health>();
    Logged logged;
    // Health has the operation and so counts as 1, but text does not convert to a float, so hp
    // stays at 100.
    EXPECT_EQ(enemy->send_message("ApplyDamage", std::string("lots")), 1);
    EXPECT_FLOAT_EQ(health->hp, 100.0f);
    EXPECT_EQ(logged.errors(), 1);
    // Numbers convert: an int argument reaches a float parameter.
    enemy->send_message("ApplyDamage", 10);
    // 100 - 10 = 90, which also shows that the refused message took nothing off.
    EXPECT_FLOAT_EQ(health->hp, 90.0f);
}

TEST_F(MessagesTest, BroadcastReachesActiveDescendantsOnly) {
    auto* root = GameObject::create("Root");
    auto* a = GameObject::create("A", root);
    auto* b = GameObject::create("B", root);
    a->add_component<Flash>();
    b->add_component<Flash>();
    b->set_active(false);
    // Root has no Flash and B is inactive, so A alone receives it.
    EXPECT_EQ(root->broadcast_message("ApplyDamage"), 1);
}
