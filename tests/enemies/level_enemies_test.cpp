/*
 * Checks enemies from authored data to the running level. The first test reads the level list and
 * compares enemy counts, radii and places with the objectives and the navigation area; the second
 * feeds broken entries to the parser and looks for the field's name in the error. The last starts
 * career level 3 through the game manager and checks that the spawned enemies are wired to their
 * agent, AI, health and bar. The mode flags and level number must be set before gameplay starts,
 * as they select what is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "game/content/level_content.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/damage_script_enemy.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/scenes/gameplay_navmesh.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

namespace {

// Recognises such an objective by the words "enemy robots" in its instruction, so rewording that
// text changes the count. Each match adds 1 and anything else adds 0.
int clear_objectives(const AuthoredLevel& level) {
    int n = 0;
    for (const AuthoredObjective& o : level.Objectives)
        n += o.Instruction.find("enemy robots") != std::string::npos;
    return n;
}

TEST(LevelEnemies, EveryLevelToClearOfEnemiesHoldsEnoughOfThem) {
    int levels_with_enemies = 0;
    for (const std::optional<AuthoredLevel>& level : load_level_list()) {
        // An empty entry stands for a level that did not load; stopping here keeps the lines below
        // from reading it.
        ASSERT_TRUE(level);
        SCOPED_TRACE(level->name);
        EXPECT_GE(level->Enemies.size(), static_cast<std::size_t>(clear_objectives(*level)));
        levels_with_enemies += !level->Enemies.empty();
        for (const AuthoredEnemy& e : level->Enemies) {
            // Strictly greater, which leaves a band between the two radii where an enemy chases
            // before it attacks.
            EXPECT_GT(e.Detection_Radius, e.Attack_Radius);
            // Inside the baked play area.
            EXPECT_GT(e.place.position.x, gameplay_navmesh_min.x);
            EXPECT_LT(e.place.position.x, gameplay_navmesh_max.x);
            // The area's bounds are flat, so their y component is compared with the world's z.
            EXPECT_GT(e.place.position.z, gameplay_navmesh_min.y);
            EXPECT_LT(e.place.position.z, gameplay_navmesh_max.y);
        }
    }
    // Without this the enemy checks above would pass on a list where no level has enemies.
    EXPECT_GT(levels_with_enemies, 0);
}

// Each entry has one defect: an unknown kind, a position of two numbers, a negative radius, and a
// missing wanderTimer. The expected error carries the index and the field.
TEST(LevelEnemies, MalformedEnemyEntriesAreRefusedByName) {
    const struct {
        const char* enemy;
        const char* error;
    } cases[] = {
        {R"({"kind": "dragon", "position": [0, 0, 0], "Detection_Radius": 5, "Attack_Radius": 1,
             "wanderRadius": 3, "wanderTimer": 2})",
         "Enemies[0].kind"},
        {R"({"kind": "robot", "position": [0, 0], "Detection_Radius": 5, "Attack_Radius": 1,
             "wanderRadius": 3, "wanderTimer": 2})",
         "Enemies[0].position"},
        {R"({"kind": "snake", "position": [0, 0, 0], "Detection_Radius": -5,
             "Attack_Radius": 1, "wanderRadius": 3, "wanderTimer": 2})",
         "Enemies[0].Detection_Radius"},
        {R"({"kind": "snake", "position": [0, 0, 0], "Detection_Radius": 5,
             "Attack_Radius": 1, "wanderRadius": 3})",
         "Enemies[0].wanderTimer"},
    };
    nlohmann::json level = nlohmann::json::parse(R"({"name": "L", "LevelObject": [], "Items": [],
        "Objectives": [], "isTimeBased": false, "Minutes": 0, "Seconds": 0, "GiveReward": false,
        "RewardLevels": []})");
    std::string error;
    // The level must parse without enemies first, so that the refusals below can only come from
    // the entry added to it.
    ASSERT_TRUE(parse_level(level, error)) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemy);
        level["Enemies"] = nlohmann::json::array({nlohmann::json::parse(c.enemy)});
        // Cleared so that a message from the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(parse_level(level, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(LevelEnemies, ACareerLevelWakesItsEnemiesOnTheBakedMesh) {
    test::FreshGame game;
    GameManager& gm = GameManager::Instance();
    // With free, survival and fps modes all off, CurrentLevel picks a career level.
    gm.freeMode = gm.survivalMode = gm.fpsMode = false;
    gm.CurrentLevel = 3;
    // Watching begins before the scene starts, so errors logged while it loads are counted too.
    test::LogWatch log;
    game.start_gameplay();
    game.frames(2);
    EXPECT_TRUE(eng::NavMesh::loaded());
    const std::vector<eng::GameObject*> enemies = eng::GameObject::find_objects_with_tag("Enemy");
    ASSERT_EQ(enemies.size(), 3u);
    int snakes = 0;
    for (eng::GameObject* e : enemies) {
        SCOPED_TRACE(e->name());
        EXPECT_EQ(e->layer(), Layers::Enemy);
        auto* agent = e->get_component<eng::NavMeshAgent>();
        ASSERT_TRUE(agent);
        EXPECT_TRUE(agent->is_on_navmesh());
        auto* ai = e->get_component<Robot_AI>();
        ASSERT_TRUE(ai);
        // The flag adds 0 or 1; of the three enemies exactly one must be a snake.
        snakes += ai->Is_Snake;
        EXPECT_GT(ai->Detection_Radius, 0.0f);
        auto* bar = e->transform().find("HealthBar");
        ASSERT_TRUE(bar);
        EXPECT_FLOAT_EQ(bar->game_object().get_component<Enemy_HealthBar>()->fill_amount(), 1.0f);
        EXPECT_TRUE(e->get_component<eng::MinimapMarker>());
        auto* health = e->get_component<damage_script_enemy>();
        ASSERT_TRUE(health);
        // Compares addresses: damage must drive the very bar that hangs on this enemy, not another
        // one's.
        EXPECT_EQ(health->Health_slider.get(), bar->game_object().get_component<Enemy_HealthBar>());
        EXPECT_GT(health->damage_amount_bullet, 0.0f);
        EXPECT_GT(health->killPoints, 0);
    }
    EXPECT_EQ(snakes, 1);
    EXPECT_EQ(log.count(eng::log::Level::error), 0u);
}

}  // namespace
