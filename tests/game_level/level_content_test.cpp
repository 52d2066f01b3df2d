#include <gtest/gtest.h>

#include "engine/platform/file_io.hpp"
#include "engine/platform/resources.hpp"
#include "game/content/level_content.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using eng::log::Level;
using nlohmann::json;

namespace {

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

class AssetsRoot {
  public:
    explicit AssetsRoot(const std::filesystem::path& root) { eng::Resources::set_root(root); }
    ~AssetsRoot() { eng::Resources::set_root(test::assets_dir()); }
};

}  // namespace

TEST(LevelContent, ShippedLevelsAreAllValid) {
    AssetsRoot root(test::assets_dir());
    test::LogWatch watch;
    auto list = load_level_list();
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
        EXPECT_EQ(list[i]->GiveReward, !list[i]->RewardLevels.empty());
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
    EXPECT_EQ(level->LevelObject[0].scale, eng::Vector3(1.0f));
    EXPECT_EQ(level->Items[0].SpawnPoint.rotation, eng::Vector3(0, 90, 0));
    ASSERT_EQ(level->Objectives.size(), 2u);
    EXPECT_EQ(level->Objectives[0].FinishPoint, eng::Vector3(0, 0, 9));
    EXPECT_FALSE(level->Objectives[1].FinishPoint);
    EXPECT_EQ(level->Seconds, 20);
    EXPECT_EQ(level->RewardLevels[0].RewardInfo[0].RewardType, RewardTypes::Other);
}

TEST(LevelContent, MalformedEntryIsRefusedNamingTheField) {
    struct Case {
        std::function<void(json&)> edit;
        const char* error;
    };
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
        {[](json& l) { l = json::array(); }, "level: expected an object"},
    };
    for (const Case& c : cases) {
        json level = minimal_level();
        c.edit(level);
        std::string error;
        EXPECT_FALSE(parse_level(level, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(LevelContent, BadFilesAndEntriesAreRefusedNamingFileAndEntry) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "levels");
    json career = {{"levels", json::array()}};
    for (int i = 0; i < 20; ++i)
        career["levels"].push_back(minimal_level());
    career["levels"][4].erase("GiveReward");
    career["levels"].erase(19);  // one short
    ASSERT_TRUE(eng::write_text_atomic(dir / "levels" / "career.json", career.dump()));
    ASSERT_TRUE(eng::write_text_atomic(dir / "levels" / "survival.json", "{\"levels\": ["));

    AssetsRoot root(dir.path());
    test::LogWatch watch;
    auto list = load_level_list();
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
    AuthoredLevel level;
    for (bool place : places)
        level.Objectives.push_back(
            {place ? std::optional(eng::Vector3(0.0f, 0.0f, 9.0f)) : std::nullopt, "Go"});
    level.Enemies.resize(static_cast<std::size_t>(enemies));
    return level;
}

}  // namespace

TEST(LevelContent, ObjectiveFaultsTellWhatKeepsALevelFromBeingWonByPlay) {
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
        {"a gate before the robot",
         level_of({true, false}, 1),
         0,
         {"objective 1 has a finish point but objective 2"}},
        {"three robots, one objective for them",
         level_of({true, false}, 3),
         0,
         {"objectives 2, but finish points 1 + enemies 3 + other tasks 0 complete 4",
          "objective 1 has a finish point but objective 2"}},
        {"nothing completes it", level_of({false}, 0), 0, {"complete 0"}},
        {"more robots than objectives", level_of({false}, 2), 0, {"complete 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = objective_faults(c.level, c.other_tasks);
        ASSERT_EQ(faults.size(), c.faults.size());
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
    }
}

TEST(LevelContent, ACareerLevelThatCannotBeWonIsWarnedNamingFileAndLevel) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "levels");
    std::filesystem::copy_file(
        std::filesystem::path(test::assets_dir()) / "levels" / "tutorial.json",
        dir / "levels" / "tutorial.json");
    json gate = minimal_level();
    gate["Objectives"].erase(1);
    json career = {{"levels", json::array()}};
    for (int i = 0; i < 20; ++i)
        career["levels"].push_back(gate);
    career["levels"][0]["Objectives"][0]["FinishPoint"] = nullptr;  // the tutorial's level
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
    EXPECT_EQ(watch.count(Level::warning), 3u);
    EXPECT_TRUE(watch.has(Level::warning,
                          {"levels/career.json level 5 cannot be won by play: objectives 1, but "
                           "finish points 1 + enemies 1 + other tasks 0 complete 2"}));
    EXPECT_TRUE(watch.has(Level::warning,
                          {"levels/career.json level 7 cannot be won by play", "complete 1"}));
    EXPECT_TRUE(watch.has(Level::warning, {"levels/career.json level 7 cannot be won by play",
                                           "objective 1 has a finish point but objective 2"}));
    EXPECT_TRUE(list[4]) << "a level that cannot be won is still played";
}
