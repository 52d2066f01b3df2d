/*
 * Checks how authored levels and districts are read from JSON, from single entries up to the whole
 * list of 40, and how faults in them are reported. The parsers take JSON and an error string: a
 * bad entry gives no value and an error naming the path of the field. The list loader works one
 * level higher, on files below the resource root, and logs refusals as errors and levels that
 * cannot be won as warnings. Tests therefore point the root at the real assets or a temporary
 * directory first, then start watching the log, then load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/platform/file_io.hpp"
#include "engine/platform/resources.hpp"
#include "game/content/districts.hpp"
#include "game/content/level_content.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using eng::log::Level;
using nlohmann::json;

namespace {

// The smallest entry the tests start from: it parses as it stands, and each refusal case breaks
// one thing in it. Its first objective has a finish point and its second has none, and there are
// no enemies. So it is well formed but cannot be won by play, which the warning test makes use of.
json minimal_level() {
    return json::parse(R"({
        "name": "L",
        "LevelObject": [{"name": "Crate", "shape": "box", "position": [1, 2, 3]}],
        "Items": [{"Item": "coin", "SpawnPoint": {"position": [4, 0, 5], "rotation": [0, 90, 0]}}],
        "Objectives": [{"FinishPoint": [0, 0, 9], "Instruction": "Go"},
                       {"FinishPoint": null, "Instruction": ""}],
        "isTimeBased": true, "Minutes": 0, "Seconds": 20,
        "GiveReward": true,
        "RewardLevels": [{"MinTime": 0, "MaxTime": 100,
                          "RewardInfo": [{"RewardType": "Other", "RewardAmount": 3}]}]
    })");
}

// Points the resources at a directory for the length of a scope. The destructor sets the real
// assets again, not whatever root was there before. Declare it after the TempDir it points to: it
// is then destroyed first, and the root is moved back before the directory goes.
class AssetsRoot {
  public:
    explicit AssetsRoot(const std::filesystem::path& root) { eng::Resources::set_root(root); }
    ~AssetsRoot() { eng::Resources::set_root(test::assets_dir()); }
};

}  // namespace

// Holds the shipped files to more than the parser asks: no warnings either, at least one objective
// and one object per level, and an instruction for each objective.
TEST(LevelContent, ShippedLevelsAreAllValid) {
    AssetsRoot root(test::assets_dir());
    test::LogWatch watch;
    auto list = load_level_list();
    // The list has fixed places: career levels at 0 to 19, survival levels at 20 to 39. The names
    // checked at the end confirm that order.
    ASSERT_EQ(list.size(), 40u);
    EXPECT_EQ(watch.count(Level::error), 0u);
    EXPECT_EQ(watch.count(Level::warning), 0u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(list[i]);
        EXPECT_FALSE(list[i]->Objectives.empty());
        EXPECT_FALSE(list[i]->LevelObject.empty());
        for (const auto& o : list[i]->Objectives)
            EXPECT_FALSE(o.Instruction.empty());
        // Compared both ways: rewards switched on need a table, and a table without the switch
        // would be dead data.
        EXPECT_EQ(list[i]->GiveReward, !list[i]->RewardLevels.empty());
        // A timed level with zero minutes and zero seconds would be lost as it begins.
        if (list[i]->isTimeBased) {
            EXPECT_GT(list[i]->Minutes * 60 + list[i]->Seconds, 0);
        }
    }
    EXPECT_NE(list[0]->name.find("Career 1"), std::string::npos);
    EXPECT_NE(list[20]->name.find("Survival 1"), std::string::npos);
}

TEST(LevelContent, ReadsEveryField) {
    std::string error;
    auto level = parse_level(minimal_level(), error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->LevelObject[0].place.position, eng::Vector3(1, 2, 3));
    // The crate in the entry gives no scale, so this is the default of 1 on each axis.
    EXPECT_EQ(level->LevelObject[0].scale, eng::Vector3(1.0f));
    EXPECT_EQ(level->Items[0].SpawnPoint.rotation, eng::Vector3(0, 90, 0));
    ASSERT_EQ(level->Objectives.size(), 2u);
    EXPECT_EQ(level->Objectives[0].FinishPoint, eng::Vector3(0, 0, 9));
    // A null finish point is a valid value and gives an empty optional; it means that the
    // objective is not a place to reach.
    EXPECT_FALSE(level->Objectives[1].FinishPoint);
    EXPECT_EQ(level->Seconds, 20);
    EXPECT_EQ(level->RewardLevels[0].RewardInfo[0].RewardType, RewardTypes::Other);
}

namespace {

// An Enemies list of one enemy of `kind` at the origin.
json one_enemy(const char* kind) {
    // The explicit json::array keeps the outer braces a list. The inner braces become an object,
    // because each of their elements is a pair starting with a string.
    return json::array({{{"kind", kind},
                         {"position", {0, 0, 0}},
                         {"Detection_Radius", 1},
                         {"Attack_Radius", 1},
                         {"wanderRadius", 0},
                         {"wanderTimer", 30}}});
}

}  // namespace

// Checks the error text as well as the refusal, so that an author is led to the exact field, with
// its index in the array.
TEST(LevelContent, MalformedEntryIsRefusedNamingTheField) {
    struct Case {
        std::function<void(json&)> edit;
        const char* error;
    };
    // Each error is a piece to be found in the message, so the wording around it may change. The
    // very large MaxTime is the highest unsigned 64-bit value: a whole number in JSON, but too big
    // for a signed integer, and it must be refused instead of wrapping to -1.
    const Case cases[] = {
        {[](json& l) { l.erase("Objectives"); }, "missing field Objectives"},
        {[](json& l) { l["Objectives"][1].erase("Instruction"); },
         "missing field Objectives[1].Instruction"},
        {[](json& l) { l["Seconds"] = -1; }, "Seconds: expected a whole number of 0 or more"},
        {[](json& l) { l["Minutes"] = 1.5; }, "Minutes: expected a whole number"},
        {[](json& l) { l["isTimeBased"] = "yes"; }, "isTimeBased: expected true or false"},
        {[](json& l) { l["LevelObject"][0]["shape"] = "teapot"; },
         "LevelObject[0].shape: unknown shape \"teapot\""},
        {[](json& l) {
             l["Items"][0]["SpawnPoint"]["position"] = {1, 2};
         },
         "Items[0].SpawnPoint.position: expected an array of 3 numbers"},
        {[](json& l) { l["Items"][0]["Item"] = "gem"; }, "Items[0].Item: expected"},
        {[](json& l) { l["RewardLevels"][0]["RewardInfo"][0]["RewardType"] = 0; },
         "RewardLevels[0].RewardInfo[0].RewardType: expected a string"},
        {[](json& l) { l["RewardLevels"][0]["MaxTime"] = 18446744073709551615ull; },
         "RewardLevels[0].MaxTime: expected an integer"},
        {[](json& l) { l["Objectives"] = json::object(); }, "Objectives: expected an array"},
        {[](json& l) { l["district"] = 3; }, "district: expected a string"},
        {[](json& l) {
             // Zero is just below the lowest length allowed, which is 1.
             l["Objectives"][1]["HoldOut"] = {{"Seconds", 0}};
         },
         "Objectives[1].HoldOut.Seconds: expected a number from 1"},
        {[](json& l) { l["Objectives"][1]["HoldOut"] = json::object(); },
         "missing field Objectives[1].HoldOut.Seconds"},
        {[](json& l) {
             // RaidEvery is absent here too, yet the error names the raider, so the kinds are
             // checked before the interval is asked for.
             l["Objectives"][1]["HoldOut"] = {{"Seconds", 9}, {"Raiders", {"dragon"}}};
         },
         "Objectives[1].HoldOut.Raiders: element 0: expected an enemy kind"},
        {[](json& l) {
             l["Objectives"][1]["HoldOut"] = {
                 {"Seconds", 9}, {"Raiders", {"robot"}}, {"RaidEvery", 5}, {"RaidPoints", {}}};
         },
         "Objectives[1].HoldOut.RaidPoints: expected an array of places"},
        {[](json& l) {
             // Raiders bring a need for RaidEvery. A hold-out with Seconds alone does not have it,
             // as the next case shows by failing for another reason.
             l["Objectives"][1]["HoldOut"] = {{"Seconds", 9}, {"Raiders", {"robot"}}};
         },
         "missing field Objectives[1].HoldOut.RaidEvery"},
        {[](json& l) {
             // The hold-out itself is well formed. It is refused because objective 0 already has a
             // finish point, and an objective may be won in one way.
             l["Objectives"][0]["HoldOut"] = {{"Seconds", 9}};
         },
         "Objectives[0].HoldOut: an objective has one way to be won"},
        {[](json& l) { l["Objectives"][1]["Destroy"] = {1}; },
         "Objectives[1].Destroy: element 0: expected an enemy number from 1 to 0"},
        {[](json& l) {
             // The enemy has to be there for this case: without it the number 1 would fail the
             // range check first, as in the case above, where the range runs from 1 to 0.
             l["Enemies"] = one_enemy("turret");
             l["Objectives"][1]["Destroy"] = {1, 1};
         },
         "Objectives[1].Destroy: element 1: enemy 1 is named twice"},
        {[](json& l) {
             // An empty list is refused although the field is there, since an objective with
             // nothing to destroy could not be completed by destroying.
             l["Enemies"] = one_enemy("generator");
             l["Objectives"][1]["Destroy"] = json::array();
         },
         "Objectives[1].Destroy: expected an array of enemy numbers"},
        {[](json& l) {
             l["Enemies"] = one_enemy("generator");
             l["Objectives"][0]["Destroy"] = {1};
         },
         "Objectives[0].Destroy: an objective has one way to be won"},
        {[](json& l) { l = json::array(); }, "level: expected an object"},
    };
    for (const Case& c : cases) {
        // A fresh entry for each case, so that one edit does not carry over into the next.
        json level = minimal_level();
        c.edit(level);
        std::string error;
        EXPECT_FALSE(parse_level(level, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Shows how far each kind of damage reaches: a bad entry costs its own level, a missing entry
// costs its place, and a file that does not parse costs all of its levels.
TEST(LevelContent, BadFilesAndEntriesAreRefusedNamingFileAndEntry) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "levels");
    json career = {{"levels", json::array()}};
    for (int i = 0; i < 20; ++i)
        career["levels"].push_back(minimal_level());
    career["levels"][4].erase("GiveReward");
    // Leaves 19 entries, so the last place has nothing to read and must be reported as missing.
    career["levels"].erase(19);  // one short
    ASSERT_TRUE(eng::write_text_atomic(dir / "levels" / "career.json", career.dump()));
    // The text stops inside the array, which makes the whole file invalid JSON.
    ASSERT_TRUE(eng::write_text_atomic(dir / "levels" / "survival.json", "{\"levels\": ["));

    AssetsRoot root(dir.path());
    test::LogWatch watch;
    auto list = load_level_list();
    // The length stays 40 with refused levels as empty places. If they were dropped, the levels
    // after them would move up and be played under the wrong number.
    ASSERT_EQ(list.size(), 40u);
    EXPECT_TRUE(list[0] && list[3] && list[5] && list[18]);
    EXPECT_FALSE(list[4]);
    EXPECT_FALSE(list[19]);
    for (int i = 20; i < 40; ++i)
        EXPECT_FALSE(list[i]) << i;
    EXPECT_TRUE(watch.has(
        Level::error, {"levels/career.json level 5 (entry 4) refused: missing field GiveReward"}));
    EXPECT_TRUE(
        watch.has(Level::error, {"levels/career.json level 20 (entry 19) refused: missing"}));
    EXPECT_TRUE(watch.has(Level::error, {"levels/survival.json refused (not valid JSON)"}));
}

namespace {

// A level with these objectives (true: with a finish point) and `enemies` robots.
AuthoredLevel level_of(std::initializer_list<bool> places, int enemies) {
    // Objectives get neither a hold-out nor targets; the helpers in the test below add those. The
    // enemies keep their default values, since their number is what matters to the count.
    AuthoredLevel level;
    for (bool place : places)
        level.Objectives.push_back(
            {place ? std::optional(eng::Vector3(0.0f, 0.0f, 9.0f)) : std::nullopt,
             "Go",
             std::nullopt,
             {}});
    level.Enemies.resize(static_cast<std::size_t>(enemies));
    return level;
}

}  // namespace

// Two rules are tested. The finish points, hold-outs, destroy objectives, other enemies and other
// tasks must add up to the number of objectives, and objectives that complete themselves must come
// after those won by a defeat. Three robots and {true, false} break both: 1 + 3 = 4 completions
// for 2 objectives, and the gate comes first.
TEST(LevelContent, ObjectiveFaultsTellWhatKeepsALevelFromBeingWonByPlay) {
    // Takes the level by value and returns it, so these helpers can be nested around level_of
    // inside the table.
    const auto hold = [](AuthoredLevel l) {
        l.Objectives.push_back({std::nullopt, "Hold", AuthoredHoldOut{}, {}});
        return l;
    };
    // Targets are enemy numbers counted from 1. An enemy named here counts through its destroy
    // objective and no longer by itself: two robots with target 2 give 1 destroy objective + 1
    // other enemy, matching 2 objectives.
    const auto destroy = [](AuthoredLevel l, std::vector<int> targets) {
        l.Objectives.push_back({std::nullopt, "Wreck", std::nullopt, std::move(targets)});
        return l;
    };
    const struct {
        const char* name;
        AuthoredLevel level;
        int other_tasks;
        std::vector<std::string> faults;  // a piece of each fault's text
    } cases[] = {
        {"one gate", level_of({true}, 0), 0, {}},
        {"two robots", level_of({false, false}, 2), 0, {}},
        {"robots first, then two places", level_of({false, false, true, true}, 2), 0, {}},
        {"the tutorial's own task", level_of({false}, 0), 1, {}},
        {"a robot, then a hold-out", hold(level_of({false}, 1)), 0, {}},
        {"a robot, then a generator to destroy", destroy(level_of({false}, 2), {2}), 0, {}},
        {"a gate before the robot",
         level_of({true, false}, 1),
         0,
         {"objective 1 completes itself (a finish point, a hold-out or enemies to destroy) but "
          "objective 2 after it is a defeat"}},
        {"a hold-out before the robot",
         [&] {
             // The sum is right, 1 hold-out + 1 enemy for 2 objectives, so the order is the one
             // fault left to report.
             AuthoredLevel l = hold(level_of({}, 1));
             l.Objectives.push_back({std::nullopt, "Beat it", std::nullopt, {}});
             return l;
         }(),
         0,
         {"objective 1 completes itself"}},
        {"the destroyed enemy counted twice",
         [&] {
             // The defeat is put in front, so the order is right and the sum is wrong: the single
             // enemy is already the target, which leaves 1 completion for 2 objectives.
             AuthoredLevel l = destroy(level_of({}, 1), {1});
             l.Objectives.insert(l.Objectives.begin(), {std::nullopt, "Beat it", std::nullopt, {}});
             return l;
         }(),
         0,
         {"objectives 2, but finish points 0 + hold-outs 0 + destroy objectives 1 + other "
          "enemies 0 + other tasks 0 complete 1"}},
        {"three robots, one objective for them",
         level_of({true, false}, 3),
         0,
         {"objectives 2, but finish points 1 + hold-outs 0 + destroy objectives 0 + other "
          "enemies 3 + other tasks 0 complete 4",
          "objective 1 completes itself"}},
        {"nothing completes it", level_of({false}, 0), 0, {"complete 0"}},
        {"more robots than objectives", level_of({false}, 2), 0, {"complete 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = objective_faults(c.level, c.other_tasks);
        // The number of faults must match before they are compared by index, which also makes an
        // empty list mean that no fault is found.
        ASSERT_EQ(faults.size(), c.faults.size());
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
    }
}

// Unlike a malformed entry, a level that cannot be won is well formed: it is loaded and kept, and
// the fault is logged as a warning.
TEST(LevelContent, ACareerLevelThatCannotBeWonIsWarnedNamingFileAndLevel) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "levels");
    // Level 1 below has one objective, no place and no enemy, so it can be won only through the
    // tutorial's own task. The tutorial file therefore has to be in the temporary root too.
    std::filesystem::copy_file(
        std::filesystem::path(test::assets_dir()) / "levels" / "tutorial.json",
        dir / "levels" / "tutorial.json");
    // With the second objective removed, one finish point completes one objective, so the levels
    // built from this draw no warning.
    json gate = minimal_level();
    gate["Objectives"].erase(1);
    json career = {{"levels", json::array()}};
    for (int i = 0; i < 20; ++i)
        career["levels"].push_back(gate);
    career["levels"][0]["Objectives"][0]["FinishPoint"] = nullptr;  // the tutorial's level
    // Entry 4 is level 5. Its gate and the added robot make 2 completions for 1 objective.
    career["levels"][4]["Enemies"] = json::parse(
        R"([{"kind": "robot", "position": [4, 0, -22], "Detection_Radius": 9,
             "Attack_Radius": 3, "wanderRadius": 4, "wanderTimer": 2}])");
    career["levels"][6] = minimal_level();  // the gate before a task without a place
    ASSERT_TRUE(eng::write_text_atomic(dir / "levels" / "career.json", career.dump()));
    json survival = {{"levels", json::array()}};
    for (int i = 0; i < 20; ++i)
        survival["levels"].push_back(minimal_level());  // won by the waves: not counted
    ASSERT_TRUE(eng::write_text_atomic(dir / "levels" / "survival.json", survival.dump()));

    AssetsRoot root(dir.path());
    test::LogWatch watch;
    const auto list = load_level_list();
    EXPECT_EQ(watch.count(Level::error), 0u);
    // One warning for level 5 and two for level 7, whose sum and order are both wrong. The exact
    // number also proves that level 1 and the survival levels draw none.
    EXPECT_EQ(watch.count(Level::warning), 3u);
    EXPECT_TRUE(watch.has(Level::warning,
                          {"levels/career.json level 5 cannot be won by play: objectives 1, but "
                           "finish points 1 + hold-outs 0 + destroy objectives 0 + other enemies "
                           "1 + other tasks 0 complete 2"}));
    EXPECT_TRUE(watch.has(Level::warning,
                          {"levels/career.json level 7 cannot be won by play", "complete 1"}));
    EXPECT_TRUE(watch.has(Level::warning, {"levels/career.json level 7 cannot be won by play",
                                           "objective 1 completes itself", "objective 2 after"}));
    EXPECT_TRUE(list[4]) << "a level that cannot be won is still played";
}

// Links the two kinds of content: the district is a plain name in the level, so a misspelt one
// would parse without complaint and has to be caught by looking it up.
TEST(LevelContent, EveryCareerLevelPlaysInADistrictOfItsOwnNameAndTheDistrictsLoadWhole) {
    AssetsRoot root(test::assets_dir());
    test::LogWatch watch;
    const auto list = load_level_list();
    const std::vector<AuthoredDistrict>& districts = town_districts();
    EXPECT_EQ(watch.count(Level::error), 0u);
    std::set<std::string> used;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(list[static_cast<std::size_t>(i)]);
        const AuthoredLevel& level = *list[static_cast<std::size_t>(i)];
        const AuthoredDistrict* d = district_named(level.district);
        ASSERT_TRUE(d) << level.district;
        EXPECT_FALSE(d->parts.empty());
        used.insert(level.district);
    }
    // The set drops repeats, so the 20 career levels share ten districts between them.
    EXPECT_EQ(used.size(), 10u) << "one district per level name";
    // There may be more districts than the career uses, but not fewer.
    EXPECT_GE(districts.size(), used.size());
}

// First proves that the unedited entry is accepted, so that each refusal below comes from its one
// edit.
TEST(LevelContent, AMalformedDistrictIsRefusedNamingTheField) {
    const json good = json::parse(R"({"name": "Depot", "centre": [-40, -72], "parts": [
        {"name": "Shed", "shape": "box", "position": [1, 1, 1], "scale": [2, 2, 2]},
        {"name": "Flag", "shape": "cylinder", "position": [0, 3, 0], "solid": false}]})");
    std::string error;
    const std::optional<AuthoredDistrict> d = parse_district(good, error);
    ASSERT_TRUE(d) << error;
    // The centre is two numbers, x and z on the ground, without a height.
    EXPECT_EQ(d->centre, eng::Vector2(-40.0f, -72.0f));
    ASSERT_EQ(d->parts.size(), 2u);
    // The shed does not mention solid, so true is the default; the flag turns it off.
    EXPECT_TRUE(d->parts[0].solid);
    EXPECT_FALSE(d->parts[1].solid);
    const struct {
        std::function<void(json&)> edit;
        const char* error;
    } cases[] = {
        {[](json& j) { j.erase("name"); }, "missing field name"},
        {[](json& j) {
             // Three numbers, as a position would have, are refused here, and so are two elements
             // of which one is not a number.
             j["centre"] = {1, 2, 3};
         },
         "centre: expected [x, z]"},
        {[](json& j) {
             j["centre"] = {"a", 2};
         },
         "centre: expected [x, z]"},
        {[](json& j) { j["parts"][0]["shape"] = "arch"; }, "parts[0].shape: unknown shape"},
        {[](json& j) { j["parts"][1]["solid"] = 1; }, "parts[1].solid: expected true or false"},
        {[](json& j) { j["parts"] = 4; }, "parts: expected an array"},
    };
    for (const auto& c : cases) {
        // Each case edits its own copy, which keeps the good entry whole for the next one.
        json j = good;
        c.edit(j);
        EXPECT_FALSE(parse_district(j, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
