// Every special attack lands on an enemy standing where a punch lands: a dummy at the punch's
// reach in front of the robot takes a hit from each.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "tests/combat/combat_game.hpp"

using test::CombatGame;

namespace {

// Centre of a 1 m wide dummy: its near face 1 m in front of the robot.
constexpr float punch_reach = 1.5f;

// Runs one attack against a dummy `distance` metres ahead; whether it was hit.
bool lands(CombatGame& g, int special, const char* base_state, float distance) {
    const eng::Transform& t = g.robot->transform();
    eng::GameObject* dummy = g.enemy(t.position() + t.forward() * distance, "Dummy");
    if (special > 0)
        g.pc->SpecialAttack(special);
    else
        g.animator->play(base_state);
    g.frames(90);
    EXPECT_EQ(g.animator->current_state_name(), "Grounded");
    const bool hit = !dummy->get_component<test::DamageLog>()->calls.empty();
    eng::destroy(dummy);
    g.frames(1);
    return hit;
}

TEST(Reach, EverySpecialReachesWhatThePunchReaches) {
    CombatGame g;
    g.frames(5);
    // The yardstick: both punches land at the reach and not a step beyond it.
    for (const char* punch : {"Melee1", "Melee2"}) {
        SCOPED_TRACE(punch);
        EXPECT_TRUE(lands(g, 0, punch, punch_reach));
        EXPECT_FALSE(lands(g, 0, punch, punch_reach + 0.3f));
    }
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("Special" + std::to_string(n));
        EXPECT_TRUE(lands(g, n, nullptr, punch_reach));
    }
}

}  // namespace
