/*
 * Runs the survival spawner on a small built navigation mesh. The start and each scoring kill ask
 * for one enemy, follow-ups come on a timer, and the score divided by the points per kill drives
 * the counter, the stages and the end of the level. The arena has to be built before the spawner
 * is added, and the spawner's fields are filled in before the next frame starts it. The last two
 * tests need no arena: they check the shipped wave description and the errors its parser gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/random.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/platform/resources.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/survival_waves.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/enemy_wave_spawner.hpp"
#include "game/player/transformation_handler.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// Serves as the prefab's key, as the spawned object's name and as the entry in Enemy_types, which
// have to agree.
constexpr const char* test_enemy = "TestEnemy";

// A flat square of navigation mesh of `size` metres round the origin, the player's form in its
// middle and a spawner not yet started, set for survival level 1.
class WaveSpawnerTest : public testing::Test {
  protected:
    // The pointers below lead to objects in this game's world and stay null until make_arena has
    // run, so a test calls that first.
    test::FreshGame game;
    GameObject* player = nullptr;
    Transformation_Handler* forms = nullptr;
    eng::Text* display = nullptr;

    void make_arena(float size) {
        GameObject* ground = GameObject::create("Ground");
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        // One metre thick and centred at -0.5, so the walkable top lies at height 0. A size of 400
        // reaches 200 metres each way, enough for the spawn ring of 160.
        ground->add_component<eng::BoxCollider>()->set_size({size, 1.0f, size});
        // Has to be in place before the build below, which goes by the objects marked this way.
        ground->add_component<eng::NavigationStatic>();
        eng::NavMeshBuildSettings settings;
        settings.cell_size = 0.5f;
        // A failed build ends only make_arena; the test goes on without a player or a display.
        ASSERT_TRUE(eng::NavMesh::build(settings));
        player = GameObject::create("Robot");
        player->set_tag("Player");
        forms = GameObject::create("Player")->add_component<Transformation_Handler>();
        display = eng::create_ui_object("ScoreText")->add_component<eng::Text>();
        game.world().register_prefab(test_enemy, [] {
            GameObject* e = GameObject::create(test_enemy);
            e->set_tag("Enemy");
            return e;
        });
        // One frame passes before CurrentPlayer is set, so nothing the handler does on its first
        // frame can replace the test's form.
        frames(1);
        forms->CurrentPlayer = player;
        // A fixed seed makes the random search for places the same on each run.
        eng::Random::global().seed(7);
        GameManager& gm = GameManager::Instance();
        gm.survivalMode = true;
        gm.freeMode = false;
        // Survival levels are numbered from 21, so this is the first of them and reads entry 0 of
        // levelScore.
        gm.CurrentLevel = 21;
        gm.Objectives = 1;
    }

    // Adds the spawner; it starts on the next frame.
    Enemy_Wave_Spawner& spawner(std::vector<int> scores = {400},
                                std::vector<std::string> types = {test_enemy}) {
        // The fields are set before any frame runs, so the spawner starts with them in place.
        // Values a test wants to force after the start, such as the wave size, are set later
        // through the returned reference.
        auto* s = GameObject::create("Enemy_Wave_Spawner")->add_component<Enemy_Wave_Spawner>();
        s->levelScore = std::move(scores);
        s->Enemy_types = std::move(types);
        s->transform_handler = forms;
        s->Objective_text = display;
        return *s;
    }

    // Steps of a sixtieth of a second: 60 frames are one second, and the 6 seconds between
    // follow-ups are 360 frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game.world().frame(1.0 / 60.0);
    }
    static std::vector<GameObject*> enemies() { return GameObject::find_objects_with_tag("Enemy"); }
    // A kill of `points`, as the enemies' death handling reports it.
    static void kill(Enemy_Wave_Spawner& s, int points) {
        // The score goes up first because Check_Wave_killed works from the total. The enemy itself
        // is not removed, so the enemy counts in these tests only grow.
        GameManager::Instance().totalScore += points;
        s.Check_Wave_killed();
    }
};

TEST_F(WaveSpawnerTest, FortyPointKillsCountUpToTheTargetThenCompleteOnce) {
    make_arena(400.0f);
    Enemy_Wave_Spawner& s = spawner({400});
    // The first frame starts the spawner: the target of 400 shows as 400 / 40 = 10 kills, and one
    // enemy is placed.
    frames(1);
    EXPECT_EQ(display->text, "0/10");
    EXPECT_EQ(enemies().size(), 1u);
    test::LogWatch log;
    // No frames pass in this loop, so the timed follow-ups cannot add to the count; each new enemy
    // comes from a kill.
    for (int k = 1; k <= 9; ++k) {
        kill(s, 40);
        EXPECT_EQ(display->text, std::to_string(k) + "/10");
        EXPECT_EQ(enemies().size(), 1u + static_cast<unsigned>(k)) << "one new enemy per kill";
    }
    EXPECT_FALSE(log.has(eng::log::Level::info, {"Objective counted.."}));
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
    kill(s, 40);
    EXPECT_EQ(display->text, "10/10");
    EXPECT_TRUE(log.has(eng::log::Level::info, {"Objective counted.."}));
    EXPECT_EQ(GameManager::Instance().Objectives, 0);
    EXPECT_EQ(enemies().size(), 10u) << "the winning kill brings no enemy";
    // Thirty seconds is five times the follow-up interval, so a timer left running would show.
    frames(60 * 30);
    EXPECT_EQ(enemies().size(), 10u) << "no follow-ups once the target is reached";
}

TEST_F(WaveSpawnerTest, KillsCountInWholeFortiesOfTheScoreAndTarget) {
    make_arena(400.0f);
    Enemy_Wave_Spawner& s = spawner({100});
    frames(1);
    // Integer division: 100 / 40 = 2. The score of 30 then counts as 0 kills and 60 counts as 1.
    EXPECT_EQ(display->text, "0/2");
    test::LogWatch log;
    kill(s, 30);
    EXPECT_EQ(display->text, "0/2");
    kill(s, 30);
    EXPECT_EQ(display->text, "1/2");
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
    kill(s, 30);  // 90 points: 90 / 40 = 2 is not below 100 / 40 = 2
    EXPECT_EQ(display->text, "2/2");
    EXPECT_TRUE(log.has(eng::log::Level::info, {"Objective counted.."}));
    EXPECT_EQ(GameManager::Instance().Objectives, 0);
}

TEST_F(WaveSpawnerTest, SurvivalLevelNReadsEntryNMinusOne) {
    make_arena(400.0f);
    GameManager::Instance().CurrentLevel = 23;
    Enemy_Wave_Spawner& s = spawner({40, 80, 120, 160});
    frames(1);
    // Level 23 is the third survival level and reads entry 2, which is 120; the display then shows
    // 120 / 40 = 3.
    EXPECT_EQ(s.target(), 120);
    EXPECT_EQ(display->text, "0/3");
}

TEST_F(WaveSpawnerTest, StaysIdleOutsideSurvivalAndWithoutItsAuthoredData) {
    make_arena(400.0f);
    // With a single score, level 22 would need entry 1 and level 20 entry -1, so both ends of the
    // range are tried. Career mode is a normal state and must stay without an error.
    const struct {
        const char* name;
        bool survival;
        int level;
        std::vector<int> scores;
        std::vector<std::string> types;
        const char* error;  // nullptr: idle without one
    } cases[] = {
        {"career mode", false, 3, {400}, {test_enemy}, nullptr},
        {"level without a levelScore entry", true, 22, {400}, {test_enemy}, "levelScore"},
        {"level number below the survival levels", true, 20, {400}, {test_enemy}, "levelScore"},
        {"no enemy types", true, 21, {400}, {}, "Enemy_types"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& gm = GameManager::Instance();
        gm.survivalMode = c.survival;
        gm.CurrentLevel = c.level;
        gm.totalScore = 7;
        test::LogWatch log;
        Enemy_Wave_Spawner& s = spawner(c.scores, c.types);
        frames(1);
        kill(s, 40);
        // Asks for a wave directly as well, since an idle spawner must not be woken by a call from
        // outside.
        s.RandEnemyCount();
        // Seven seconds, just past the interval at which a follow-up would appear.
        frames(60 * 7);
        EXPECT_FALSE(s.active());
        EXPECT_TRUE(enemies().empty());
        EXPECT_EQ(display->text, "");
        EXPECT_EQ(gm.Objectives, 1);
        if (c.error)
            EXPECT_TRUE(log.has(eng::log::Level::error, {"Enemy_Wave_Spawner", c.error}));
        else
            EXPECT_FALSE(log.has(eng::log::Level::error, {"Enemy_Wave_Spawner"}));
        // Removes this case's spawner, and the frame after it lets the removal happen before the
        // next case adds its own.
        eng::destroy(&s.game_object());
        frames(1);
    }
}

TEST_F(WaveSpawnerTest, SpawnPointsLieOnTheMeshSeventyToOneHundredSixtyFromTheCurrentForm) {
    make_arena(400.0f);
    Enemy_Wave_Spawner& s = spawner();
    GameObject* car = GameObject::create("Car");
    // Away from the origin, so a search that ignored the current form and measured from the middle
    // of the mesh would break the distance limits.
    car->transform().set_position({60.0f, 0.0f, -40.0f});
    const struct {
        const char* name;
        GameObject* form;
    } cases[] = {{"robot", player}, {"car", car}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms->CurrentPlayer = c.form;
        const Vector3 centre = c.form->transform().position();
        int found = 0;
        for (int i = 0; i < 2000; ++i) {
            const Vector3 p = s.RandomNavmeshLocation(Enemy_Wave_Spawner::spawn_radius);
            // A zero vector means this try found no place. That is allowed, as the ring round the
            // car partly leaves the mesh: 60 + 160 is more than 200.
            if (p == Vector3(0.0f))
                continue;
            ++found;
            const float d = eng::distance(p, centre);
            EXPECT_GE(d, 70.0f);
            EXPECT_LE(d, 160.0f);
            // Looks for the mesh within a centimetre of the point, so a place beside or above it
            // is caught.
            const auto on_mesh = eng::NavMesh::sample_position(p, 0.01f);
            ASSERT_TRUE(on_mesh);
            EXPECT_LT(eng::distance(*on_mesh, p), 0.01f);
        }
        // Without this, a search that never found anything would pass, because the checks in the
        // loop would never run.
        EXPECT_GT(found, 100) << "the mesh offers the ring round the player";
    }
    // Placed enemies stand in the same ring round the form the search was made for.
    forms->CurrentPlayer = car;
    // The spawner was added earlier but starts only in this frame, with the car as the current
    // form. Its first enemy and the five kills make six.
    frames(1);
    for (int k = 0; k < 5; ++k)
        kill(s, 40);
    ASSERT_EQ(enemies().size(), 6u);
    for (GameObject* e : enemies()) {
        const float d = eng::distance(e->transform().position(), car->transform().position());
        EXPECT_GE(d, 70.0f);
        EXPECT_LE(d, 160.0f);
    }
}

TEST_F(WaveSpawnerTest, CappedSearchOnATinyMeshFallsBackToTheFarthestSpawnPointAfterFiveFrames) {
    // The corners of a 20 metre square are about 14 metres from the middle, so no point can be 70
    // away and each random try must fail.
    make_arena(20.0f);
    Enemy_Wave_Spawner& s = spawner();
    // From the player at the origin these lie about 3.6, 11.3 and 5.1 metres away, so the second
    // is the one expected.
    s.spawnpoints = {{3.0f, 0.0f, 2.0f}, {-8.0f, 0.0f, 8.0f}, {5.0f, 0.0f, -1.0f}};
    test::LogWatch log;
    frames(1);  // starts: first frame of the search
    // Checks before each further frame, so the enemy must be absent after frames 1 to 4 and
    // present after the fifth. The search is spread over frames, and the request stays pending
    // meanwhile.
    for (int frame = 2; frame <= Enemy_Wave_Spawner::search_frames; ++frame) {
        EXPECT_TRUE(enemies().empty()) << "frame " << frame;
        EXPECT_EQ(s.placements_pending(), 1);
        frames(1);
    }
    ASSERT_EQ(enemies().size(), 1u);
    EXPECT_EQ(enemies()[0]->transform().position(), Vector3(-8.0f, 0.0f, 8.0f));
    EXPECT_TRUE(log.has(eng::log::Level::warning, {"Enemy_Wave_Spawner", "5 frames"}));
    EXPECT_EQ(s.placements_pending(), 0);
}

TEST_F(WaveSpawnerTest, FollowUpsComeSixSecondsApartUntilTheWaveIsFull) {
    make_arena(400.0f);
    Enemy_Wave_Spawner& s = spawner();
    frames(1);
    // Set after the starting frame, so the start cannot replace this size with its own.
    s.enemies_per_wave = 4;
    ASSERT_EQ(s.enemies_spawned, 1);
    // Just before and just after each 6 s mark after the last placement.
    frames(354);
    // A follow-up is due every 360 frames. The checks fall at frames 354 and 364, then 714 and
    // 724, then 1074 and 1084, each pair around one mark.
    for (std::size_t placed = 2; placed <= 4; ++placed) {
        SCOPED_TRACE(placed);
        EXPECT_EQ(enemies().size(), placed - 1);
        frames(10);
        EXPECT_EQ(enemies().size(), placed);
        frames(350);
    }
    frames(60 * 20);
    EXPECT_EQ(enemies().size(), 4u);
    // The count goes back to 0 once the wave is full, so 0 here does not mean that nothing was
    // placed.
    EXPECT_EQ(s.enemies_spawned, 0) << "wave full";
}

TEST_F(WaveSpawnerTest, AWaveSizeRedrawnBelowTheCountEndsTheWave) {
    make_arena(400.0f);
    Enemy_Wave_Spawner& s = spawner();
    frames(1);
    s.enemies_per_wave = 4;
    // 365 frames, just past the first mark, so one follow-up has joined the first enemy.
    frames(60 * 6 + 5);
    ASSERT_EQ(enemies().size(), 2u);
    s.enemies_per_wave = 1;  // as a redraw while the wave is still being placed
    frames(60 * 6);
    // The follow-up already under way still arrives, and then the count of 3 is above the size of
    // 1. A test for equality would miss that and go on placing, so the end of the wave has to be
    // "at least".
    EXPECT_EQ(enemies().size(), 3u);
    EXPECT_EQ(s.enemies_spawned, 0);
    frames(60 * 30);
    EXPECT_EQ(enemies().size(), 3u) << "no wave runs on past its size";
}

TEST_F(WaveSpawnerTest, EachStageDrawsItsOwnKindsAndBeginsWithAHealthPack) {
    make_arena(400.0f);
    // The second stage's kind carries a mark of its own.
    constexpr const char* other = "OtherEnemy";
    game.world().register_prefab(other, [] {
        GameObject* e = GameObject::create(other);
        e->set_tag("Enemy");
        // A child object tells this kind from the first one, as both carry the tag Enemy.
        GameObject::create("OtherMark", e);
        return e;
    });
    game.world().register_prefab("TestPack", [] {
        GameObject* pack = GameObject::create("TestPack");
        pack->set_tag("health");
        return pack;
    });
    Enemy_Wave_Spawner& s = spawner({400});
    // One level with two stages; the number in each is the count of kills from which it applies,
    // here 0 and 3.
    s.levelWaves = {{{0, {test_enemy}}, {3, {other}}}};
    s.pickupPoints = {{5.0f, 0.5f, 5.0f}, {-5.0f, 0.5f, 5.0f}};
    s.pickupPrefab = "TestPack";
    frames(1);
    const auto marked = [] {
        int n = 0;
        for (GameObject* e : enemies())
            n += e->transform().find("OtherMark") != nullptr;
        return n;
    };
    EXPECT_EQ(s.stage(), 0);
    for (int k = 1; k <= 2; ++k)
        kill(s, 40);
    EXPECT_EQ(marked(), 0) << "the first stage's kind only";
    EXPECT_FALSE(GameObject::find("TestPack")) << "no pack before the second stage";
    // The stage has to change before the enemy for this kill is chosen, or the third kill would
    // still bring the first kind.
    kill(s, 40);  // the third kill: the second stage begins
    EXPECT_EQ(s.stage(), 1);
    EXPECT_EQ(marked(), 1) << "the enemy it brings is the second stage's kind";
    const GameObject* pack = GameObject::find("TestPack");
    ASSERT_TRUE(pack) << "a health pack as the stage begins";
    // Both pickup points are equally far from the player; the pack lands on the first in the list.
    EXPECT_EQ(pack->transform().position(), Vector3(5.0f, 0.5f, 5.0f));
    kill(s, 40);
    EXPECT_EQ(marked(), 2);
    EXPECT_EQ(GameObject::find_objects_with_tag("health").size(), 1u) << "one pack a stage";
    // A level the stages do not reach draws from Enemy_types.
    GameManager::Instance().CurrentLevel = 22;
    // Level 22 would need a second entry in levelWaves, which has only one. The level is read at
    // the time of the call, so no restart is needed.
    EXPECT_EQ(s.current_kinds(), std::vector<std::string>{test_enemy});
}

TEST(SurvivalWaves, ShippedWavesCoverEveryLevelWithRisingWholeKillTargets) {
    // The loader reads through Resources, so the root has to point at the shipped assets first.
    eng::Resources::set_root(test::assets_dir());
    const SurvivalWaves w = load_survival_waves();
    ASSERT_EQ(w.levelScore.size(), 20u);
    for (std::size_t i = 0; i < w.levelScore.size(); ++i) {
        // A target that is not a multiple of 40 would be met early: 100 is already reached at 90
        // points, since both give 2 whole kills.
        EXPECT_EQ(w.levelScore[i] % Enemy_Wave_Spawner::points_per_kill, 0) << i;
        if (i > 0) {
            EXPECT_GT(w.levelScore[i], w.levelScore[i - 1]) << i;
        }
    }
    EXPECT_FALSE(w.Enemy_types.empty());
    EXPECT_FALSE(w.spawnpoints.empty());
    // Enemies are placed up to 160 metres from the player; with a smaller radius the farthest
    // would not notice them.
    EXPECT_GT(w.Enemy_tuning.Detection_Radius, 160.0f) << "wave enemies come for the player";
}

TEST(SurvivalWaves, MalformedDescriptionsAreRefusedNamingTheField) {
    // Valid values for the remaining members, so each case built on it has one thing wrong. The
    // two cases that concern these members write their own instead.
    const char* good_tail =
        R"("Enemy_tuning": {"Detection_Radius": 200, "Attack_Radius": 12, "wanderRadius": 15,
            "wanderTimer": 5}, "spawnpoints": [[0, 0, 0]])";
    const struct {
        std::string text;
        const char* field;
    } cases[] = {
        {std::string(R"({"levelScore": [400, -40], "Enemy_types": ["A"], )") + good_tail + "}",
         "levelScore[1]"},
        {std::string(R"({"levelScore": [400, 4.5], "Enemy_types": ["A"], )") + good_tail + "}",
         "levelScore[1]"},
        {std::string(R"({"levelScore": [400], "Enemy_types": [""], )") + good_tail + "}",
         "Enemy_types[0]"},
        {std::string(R"({"levelScore": [400], "Enemy_types": "A", )") + good_tail + "}",
         "Enemy_types"},
        {R"({"levelScore": [400], "Enemy_types": ["A"], "spawnpoints": [[0, 0, 0]]})",
         "Enemy_tuning"},
        {R"({"levelScore": [400], "Enemy_types": ["A"], "Enemy_tuning": {"Detection_Radius": 200,
            "Attack_Radius": 12, "wanderRadius": 15, "wanderTimer": 5}, "spawnpoints": [[0, 0]]})",
         "spawnpoints[0]"},
        {std::string(R"({"levelScore": [400], "Enemy_types": ["A"], "levelWaves": [[{"from": 2,
            "kinds": ["A"]}]], )") +
             good_tail + "}",
         "levelWaves[0][0].from: the first stage starts at 0"},
        {std::string(R"({"levelScore": [400], "Enemy_types": ["A"], "levelWaves": [[{"from": 0,
            "kinds": ["A"]}, {"from": 0, "kinds": ["B"]}]], )") +
             good_tail + "}",
         "levelWaves[0][1].from: expected more than the stage before"},
        {std::string(R"({"levelScore": [400], "Enemy_types": ["A"], "levelWaves": [[{"from": 0,
            "kinds": []}]], )") +
             good_tail + "}",
         "levelWaves[0][0].kinds: expected at least one prefab"},
        {std::string(R"({"levelScore": [400], "Enemy_types": ["A"], "levelWaves": [[]], )") +
             good_tail + "}",
         "levelWaves[0]: expected an array of stages"},
        {std::string(R"({"levelScore": [400], "Enemy_types": ["A"], "pickupPoints": [[1]], )") +
             good_tail + "}",
         "pickupPoints[0]"},
    };
    for (const auto& c : cases) {
        // Each text is sound JSON, so the parse below succeeds and the refusal comes from the wave
        // rules alone.
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parse_survival_waves(nlohmann::json::parse(c.text), error));
        // Looks for the field as part of the message, so its wording may change as long as it
        // names the place, with indexes counted from 0.
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
