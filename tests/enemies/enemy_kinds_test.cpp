// The enemy kinds' authored data: the shipped file is whole, and each malformed field is refused
// on its own, naming the kind and the field, while the rest of the kind stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/enemy_kinds.hpp"
#include "game/core/game_manager.hpp"
#include "tests/support/log_watch.hpp"

using nlohmann::json;

namespace {

// Looks for part anywhere within a line, so the wording around the kind and field names may change
// freely.
bool has_line(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(EnemyKinds, EachMalformedFieldIsRefusedByKindAndFieldAndTheOthersStand) {
    // A kind with nothing read into it; its members are the values a refused field must fall back
    // to.
    const EnemyKind built_in;
    const struct {
        const char* name;
        json entry;
        const char* refused;  // expected in the refusal, empty: none
        // The float member that must keep its built-in value; null skips that check, as for a
        // misspelt name that has no member.
        float EnemyKind::*kept;
    } cases[] = {
        {"a word for a number",
         {{"fire_rate", "fast"}, {"shot_damage", 0.05}},
         "kind k field fire_rate refused",
         &EnemyKind::fire_rate},
        {"damage above a whole bar",
         {{"shot_damage", 2.0}, {"fire_rate", 3.0}},
         "kind k field shot_damage refused",
         &EnemyKind::shot_damage},
        {"a negative reach",
         {{"melee_reach", -1.0}, {"fire_rate", 3.0}},
         "kind k field melee_reach refused",
         &EnemyKind::melee_reach},
        {"a misspelt field",
         {{"fire_rat", 3.0}, {"fire_rate", 3.0}},
         "kind k field fire_rat refused",
         nullptr},
        {"a fraction of shots",
         {{"special_shots", 2.5}, {"fire_rate", 3.0}},
         "kind k field special_shots refused",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> refused;
        const EnemyKinds kinds = parse_enemy_kinds({{"kinds", {{"k", c.entry}}}}, refused);
        // Exactly one refusal shows that the bad field did not take its neighbour with it. The
        // assertion also guards refused[0] below.
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_TRUE(has_line(refused, c.refused)) << refused[0];
        const EnemyKind& k = kinds.kinds.at("k");
        if (c.kept) {
            EXPECT_EQ(k.*c.kept, built_in.*c.kept) << "the refused field keeps its built-in value";
        }
        // The well-formed field beside it is read.
        if (c.entry.contains("fire_rate") && c.kept != &EnemyKind::fire_rate) {
            // Left out for the row whose fire_rate is itself the malformed field.
            EXPECT_FLOAT_EQ(k.fire_rate, 3.0f);
        }
    }
    std::vector<std::string> refused;
    // A kind that is no object has no fields to name, so it is refused as a whole.
    parse_enemy_kinds({{"kinds", {{"k", 5}}}}, refused);
    EXPECT_TRUE(has_line(refused, "kind k refused: expected an object"));
}

TEST(EnemyKinds, DifficultyListsAreReadEntryByEntry) {
    std::vector<std::string> refused;
    const EnemyKinds kinds = parse_enemy_kinds(
        {{"kinds", json::object()},
         {"difficulty", {{"career", {1.0, "hard", 2.0}}, {"survival", 3}, {"free", -1}}}},
        refused);
    // The refused entry becomes 1.0 instead of being dropped, so 2.0 keeps its index and later
    // levels do not shift.
    EXPECT_EQ(kinds.difficulty.career, (std::vector<float>{1.0f, 1.0f, 2.0f}));
    // A number where a list belongs leaves the list empty, while a negative single value falls
    // back to 1.0.
    EXPECT_TRUE(kinds.difficulty.survival.empty());
    EXPECT_FLOAT_EQ(kinds.difficulty.free, 1.0f);
    EXPECT_TRUE(has_line(refused, "difficulty.career[1] refused"));
    EXPECT_TRUE(has_line(refused, "difficulty.survival refused"));
    EXPECT_TRUE(has_line(refused, "difficulty.free refused"));
}

TEST(EnemyKinds, TheShippedFileIsWholeAndLateLevelsHitHarder) {
    test::LogWatch log;
    for (const char* kind : {"grunt", "snake"}) {
        SCOPED_TRACE(kind);
        // Called only for what it logs, so the watch has to exist before it.
        enemy_kind(kind);
    }
    EXPECT_EQ(log.count(eng::log::Level::error), 0u);
    GameManager& gm = GameManager::Instance();
    // GameManager is one shared instance and level_difficulty() reads the mode and level from it,
    // so they are saved here and put back before the checks, lest other tests inherit level 40 of
    // survival.
    const bool was_free = gm.freeMode, was_survival = gm.survivalMode;
    const int was_level = gm.CurrentLevel;
    gm.freeMode = gm.survivalMode = false;
    gm.CurrentLevel = 1;
    const float first = level_difficulty();
    gm.CurrentLevel = 20;
    const float last = level_difficulty();
    gm.survivalMode = true;
    gm.CurrentLevel = 40;
    const float last_survival = level_difficulty();
    gm.freeMode = was_free;
    gm.survivalMode = was_survival;
    gm.CurrentLevel = was_level;
    EXPECT_FLOAT_EQ(first, 1.0f);
    // As first is 1.0, both late levels must come out above 1.5.
    EXPECT_GT(last, 1.5f * first);
    EXPECT_GT(last_survival, 1.5f * first);
}

}  // namespace
