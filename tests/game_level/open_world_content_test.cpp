// Free mode's authored open world, its missions, the level briefings and the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/resources.hpp"
#include "game/content/level_instructions.hpp"
#include "game/content/open_world.hpp"
#include "game/content/tutorial_content.hpp"
#include "game/scenes/gameplay_navmesh.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/log_watch.hpp"

using eng::log::Level;
using nlohmann::json;

namespace {

// The navmesh bounds are two-dimensional, so their y is held against the world's z, and height is
// not looked at. The comparisons are strict: a point exactly on the border counts as off the mesh.
bool on_navmesh(const eng::Vector3& p) {
    return p.x > gameplay_navmesh_min.x && p.x < gameplay_navmesh_max.x &&
           p.z > gameplay_navmesh_min.y && p.z < gameplay_navmesh_max.y;
}

}  // namespace

// The layout and the missions come from two separate loads and are matched by index alone,
// missions[i] belonging to markers[i]. Adding a marker without its mission, or the reverse, fails
// here.
TEST(OpenWorldContent, EveryMarkerOffersAMissionWonByPlayThatPays) {
    eng::Resources::set_root(test::assets_dir());
    // The watch stands before both loads so that their messages are counted. A warning fails the
    // test as surely as an error does.
    test::LogWatch watch;
    const OpenWorldLayout world = load_open_world();
    const auto missions = load_free_missions();
    EXPECT_EQ(watch.count(Level::error) + watch.count(Level::warning), 0u);

    EXPECT_FALSE(world.streets.empty());
    EXPECT_FALSE(world.buildings.empty());
    // An assertion, not an expectation, because parks[0] is read straight after and must exist.
    ASSERT_FALSE(world.parks.empty());
    EXPECT_FALSE(world.parks[0].trees.empty());
    EXPECT_FALSE(world.parks[0].water.empty());
    EXPECT_FALSE(world.traffic.empty());
    ASSERT_GE(world.markers.size(), 10u);
    // Equal sizes are what lets the loop use one index for both lists.
    ASSERT_EQ(missions.size(), world.markers.size());
    int fights = 0, runs = 0, wrecks = 0;
    for (std::size_t i = 0; i < world.markers.size(); ++i) {
        const OpenWorldMarker& m = world.markers[i];
        SCOPED_TRACE(m.LevelNum);
        // Level numbers start at 1 and follow the order of the list: index 0 carries 1, index 9
        // carries 10. A gap, a duplicate or a swapped pair fails.
        EXPECT_EQ(m.LevelNum, static_cast<int>(i) + 1);
        EXPECT_FALSE(m.text.empty());
        EXPECT_TRUE(on_navmesh(m.position));
        ASSERT_TRUE(missions[i].has_value());
        const AuthoredLevel& mission = *missions[i];
        // Won by play: each objective completed by a defeat, a checkpoint or a wreck.
        EXPECT_EQ(objective_faults(mission, 0), std::vector<std::string>{});
        // The flag and the list are both needed: rewards listed with GiveReward off, or the flag
        // set over an empty list, fail alike.
        EXPECT_TRUE(mission.GiveReward && !mission.RewardLevels.empty()) << "a mission pays";
        for (const AuthoredEnemy& e : mission.Enemies)
            EXPECT_TRUE(on_navmesh(e.place.position)) << "enemies move on the baked mesh";
        // Gathered over all the mission's objectives, since one objective is enough to mark the
        // mission as having checkpoints or a wreck.
        bool checkpoints = false, wreck = false;
        for (const AuthoredObjective& o : mission.Objectives) {
            if (o.FinishPoint) {
                checkpoints = true;
                EXPECT_TRUE(on_navmesh(*o.FinishPoint)) << "a checkpoint on the ground";
            }
            wreck = wreck || !o.Destroy.empty();
        }
        // The bools add 0 or 1. A mission with neither checkpoint nor wreck is a fight; one with a
        // timed checkpoint run and a wreck counts in both runs and wrecks; an untimed checkpoint
        // mission without a wreck counts in none, so the three need not add up to the number of
        // missions.
        fights += !checkpoints && !wreck;
        runs += checkpoints && mission.isTimeBased;
        wrecks += wreck;
    }
    EXPECT_GE(fights, 1);
    EXPECT_GE(runs, 1) << "a timed run through checkpoints";
    EXPECT_GE(wrecks, 1) << "structures to destroy";
}

// A footprint is the street's centre plus and minus half its length along it and 7 m across it,
// for streets that lie on an axis after their turn.
TEST(OpenWorldContent, StreetsAlongAnAxisCoverTheirRoadAndPavements) {
    // Road 8 m + two 3 m pavements = 14 m across.
    const std::vector<OpenWorldStrip> streets = {
        {"Along z", {60.0f, 0.0f}, 260.0f, 8.0f, 0.0f},
        {"Along x", {0.0f, -15.0f}, 280.0f, 8.0f, 90.0f},
        {"Turned back", {0.0f, 50.0f}, 100.0f, 8.0f, -270.0f},
        {"Slanted", {0.0f, 0.0f}, 100.0f, 8.0f, 45.0f},
    };
    // At 0 degrees the length runs along z: centre 60, 0 and length 260 give x 53 to 67 and z -130
    // to 130. At 90 degrees the sides swap: z is -15 plus and minus 7, so -22 to -8. A turn of
    // -270 is the same as 90, so the third street also runs along x.
    const std::vector<eng::Rect> cover = street_footprints(streets);
    // The size must hold before the loop, which indexes the three expected entries by it. The
    // slanted street is last in the input, so leaving it out does not shift the others.
    ASSERT_EQ(cover.size(), 3u);  // the slanted street stays drawn over the grass
    const struct {
        eng::Vector2 min, max;
    } expected[] = {{{53.0f, -130.0f}, {67.0f, 130.0f}},
                    {{-140.0f, -22.0f}, {140.0f, -8.0f}},
                    {{-50.0f, 43.0f}, {50.0f, 57.0f}}};
    for (std::size_t i = 0; i < cover.size(); ++i) {
        // The rectangle's y is the world's z. The tolerance leaves room for float rounding in the
        // turned streets.
        EXPECT_NEAR(cover[i].min().x, expected[i].min.x, 1e-3f) << i;
        EXPECT_NEAR(cover[i].min().y, expected[i].min.y, 1e-3f) << i;
        EXPECT_NEAR(cover[i].max().x, expected[i].max.x, 1e-3f) << i;
        EXPECT_NEAR(cover[i].max().y, expected[i].max.y, 1e-3f) << i;
    }
}

// Streets, trees and markers pair a good entry with a bad one, to show that the good one survives;
// buildings and traffic hold a bad entry alone, so their lists must end up empty.
TEST(OpenWorldContent, AMalformedEntryIsRefusedByNameAndTheRestStays) {
    const json j = json::parse(R"({
        "streets": [{"name": "A", "centre": [0, 0], "length": 10, "width": 4},
                    {"name": "B", "centre": [0], "length": 10, "width": 4}],
        "buildings": [{"base": [0, 0, 0], "size": [4, 8, 4], "color": "purple"}],
        "parks": [{"name": "P", "centre": [0, 0], "size": [10, 10],
                   "trees": [{"position": [1, 0, 1], "height": 5}, {"position": [2, 0, 2]}]}],
        "traffic": [{"model": 3, "position": [0, 0, 0]}],
        "markers": [{"LevelNum": 1, "position": [0, 0, 5], "text": "Go"},
                    {"LevelNum": 0, "position": [0, 0, 5], "text": "Bad"}]
    })");
    test::LogWatch watch;
    const OpenWorldLayout w = parse_open_world(j, "test.json");
    EXPECT_EQ(w.streets.size(), 1u);
    // The message must name the source given to the parser, the entry by its zero-based index and
    // the field at fault, so an author can find it in the data.
    EXPECT_TRUE(watch.has(Level::error, {"test.json", "streets[1]", "centre"}));
    EXPECT_TRUE(w.buildings.empty());
    EXPECT_TRUE(watch.has(Level::error, {"buildings[0]", "color"}));
    // A bad tree costs the tree, not its park: the park stays with the one tree that has a height.
    ASSERT_EQ(w.parks.size(), 1u);
    EXPECT_EQ(w.parks[0].trees.size(), 1u);
    EXPECT_TRUE(watch.has(Level::error, {"trees[1]", "height"}));
    EXPECT_TRUE(w.traffic.empty());
    EXPECT_TRUE(watch.has(Level::error, {"traffic[0]", "model"}));
    // Level number 0 is refused, in keeping with numbers that start at 1.
    ASSERT_EQ(w.markers.size(), 1u);
    EXPECT_TRUE(watch.has(Level::error, {"markers[1]", "LevelNum"}));
}

TEST(OpenWorldContent, BriefingsForEveryLevelAndAPlayableTutorial) {
    eng::Resources::set_root(test::assets_dir());
    test::LogWatch watch;
    const std::vector<std::string> texts = load_level_instructions();
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(level_list_size));
    for (const std::string& t : texts)
        EXPECT_FALSE(t.empty());
    const std::optional<AuthoredTutorial> tutorial = load_tutorial();
    // The optional is dereferenced from here on, so a tutorial that failed to load must end the
    // test.
    ASSERT_TRUE(tutorial.has_value());
    EXPECT_EQ(tutorial->level, 1);
    std::vector<TutorialAction> actions;
    for (const TutorialStep& s : tutorial->steps)
        actions.push_back(s.action);
    // The whole list is compared, so order and length count too, and the robot step has to come
    // twice: once after the car form and once after the snake.
    EXPECT_EQ(actions, (std::vector<TutorialAction>{
                           TutorialAction::move, TutorialAction::jump, TutorialAction::punch,
                           TutorialAction::aim_and_shoot, TutorialAction::transform,
                           TutorialAction::robot, TutorialAction::snake, TutorialAction::robot}));
    // First person has its gun always up and no jump, punch or car controls.
    actions.clear();
    for (const TutorialStep& s : tutorial->first_person_steps())
        actions.push_back(s.action);
    EXPECT_EQ(actions,
              (std::vector<TutorialAction>{TutorialAction::move, TutorialAction::aim_and_shoot}));
    // Taken before the broken tutorials below are parsed, so it speaks of the real content alone.
    // Warnings are not counted here.
    EXPECT_EQ(watch.count(Level::error), 0u);

    // Both refusals write into this one string. They look for different fields, action and then
    // first_person, so text left from the first would not satisfy the second.
    std::string error;
    EXPECT_FALSE(parse_tutorial(json::parse(R"({"level": 1, "steps": [{"action": "fly",
        "text": "Up"}]})"),
                                error));
    EXPECT_NE(error.find("steps[0].action"), std::string::npos) << error;
    EXPECT_FALSE(parse_tutorial(json::parse(R"({"level": 1, "steps": [{"action": "move",
        "text": "Walk", "first_person": 3}]})"),
                                error));
    EXPECT_NE(error.find("steps[0].first_person"), std::string::npos) << error;
}
