// The authored damage amounts of the opponents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/enemy_robot.hpp"
#include "game/content/enemy_snake.hpp"
#include "game/content/opponent_damage.hpp"
#include "game/content/traffic_car.hpp"

using nlohmann::json;

namespace {

// A complete entry that the parser accepts. The tests change one thing in a copy, so a refusal can
// only come from that change.
json entry() {
    return {{"damage_amount_bullet", 0.25}, {"damage_amount_rocket", 0.5},
            {"damage_amount_punch", 0.2},   {"damage_amount_Jump", 0.3},
            {"special_attack_dmg", 0.4},    {"killPoints", 40}};
}

// Looks up each opponent by its prefab name, so renaming a prefab without its entry in the shipped
// file gives null here.
TEST(OpponentDamage, TheShippedFileTunesEveryOpponentPrefab) {
    for (const char* prefab : {enemy_robot_prefab, enemy_snake_prefab, traffic_car_prefab}) {
        SCOPED_TRACE(prefab);
        const OpponentDamage* d = opponent_damage(prefab);
        ASSERT_NE(d, nullptr);
        EXPECT_GT(d->damage_amount_bullet, 0.0f);
        EXPECT_GT(d->damage_amount_punch, 0.0f);
        // Needed beside the modulo check below, because 0 points would pass that one: 0 % 40 is 0.
        EXPECT_GT(d->killPoints, 0);
        EXPECT_EQ(d->killPoints % 40, 0) << "the kill display counts 40 points as one kill";
    }
    EXPECT_EQ(opponent_damage("NoSuchOpponent"), nullptr);
}

// Parses a good and a spoiled entry together, to show that one refusal neither drops the neighbour
// nor goes unreported. The cases cover a missing field, a wrong type, amounts above 1 or below 0,
// and kill points that are fractional or negative.
TEST(OpponentDamage, AMalformedEntryIsRefusedByNameAndTheOthersStay) {
    const struct {
        // Lambdas without captures convert to this plain function pointer. The entry comes by
        // reference, so a case can erase a field or replace the whole value.
        void (*spoil)(json&);
        const char* says;
    } cases[] = {
        {[](json& e) { e.erase("damage_amount_punch"); }, "damage_amount_punch"},
        {[](json& e) { e["damage_amount_bullet"] = "a lot"; }, "damage_amount_bullet"},
        {[](json& e) { e["damage_amount_rocket"] = 1.5; }, "damage_amount_rocket"},
        {[](json& e) { e["damage_amount_Jump"] = -0.1; }, "damage_amount_Jump"},
        {[](json& e) { e["killPoints"] = 2.5; }, "killPoints"},
        {[](json& e) { e["killPoints"] = -40; }, "killPoints"},
        {[](json& e) { e = json::array(); }, "entry Bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        json bad = entry();
        c.spoil(bad);
        std::vector<std::string> refused;
        const auto got =
            parse_opponent_damage({{"opponents", {{"Good", entry()}, {"Bad", bad}}}}, refused);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got.count("Good"), 1u);
        // One bad entry gives one message, and the check also guards the indexing of refused[0]
        // below.
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].find("entry Bad refused"), std::string::npos) << refused[0];
        // The last case is an array with no field to blame, so it only expects the entry's name.
        EXPECT_NE(refused[0].find(c.says), std::string::npos) << refused[0];
    }
}

// This amount is optional, unlike the punch amount, whose absence gets an entry refused.
TEST(OpponentDamage, TheSpecialAttackAmountDefaultsToAHalf) {
    json e = entry();
    e.erase("special_attack_dmg");
    std::vector<std::string> refused;
    const auto got = parse_opponent_damage({{"opponents", {{"Robot", e}}}}, refused);
    ASSERT_EQ(got.count("Robot"), 1u);
    const OpponentDamage& d = got.at("Robot");
    // The entry helper writes 0.4, so 0.5 can only be the default. The remaining fields are
    // compared to show that filling it in disturbs nothing else.
    EXPECT_FLOAT_EQ(d.special_attack_dmg, 0.5f);
    EXPECT_FLOAT_EQ(d.damage_amount_bullet, 0.25f);
    EXPECT_FLOAT_EQ(d.damage_amount_rocket, 0.5f);
    EXPECT_FLOAT_EQ(d.damage_amount_punch, 0.2f);
    EXPECT_FLOAT_EQ(d.damage_amount_Jump, 0.3f);
    EXPECT_EQ(d.killPoints, 40);
    EXPECT_TRUE(refused.empty());
}

}  // namespace
