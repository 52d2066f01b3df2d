#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/math/math_util.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/level/enemy_wave_spawner.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/gameplay_navmesh.hpp"
#include "tests/game_outcome/outcome_fixture.hpp"

using test::Mode;
using test::Outcome;

namespace {

// Survival level 1 of the shipped scene, won with real kills, each reported as the enemies'
// death handling does; kills after the target pay nothing more.
TEST(SurvivalWavesOutcome, TheTargetWinsTheLevelOnceAndLaterKillsPayNothing) {
    Outcome o;
    o.choose(Mode::survival, 21);
    SaveData::Instance->LevelSurvival = 1;
    Zorva_GameController& c = o.start();
    eng::GameObject* spawner = eng::GameObject::find("Enemy_Wave_Spawner");
    ASSERT_TRUE(spawner);
    auto* s = spawner->get_component<Enemy_Wave_Spawner>();
    ASSERT_TRUE(s && s->active());
    const eng::Text* display = s->Objective_text.get();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->text, "0/10");
    EXPECT_EQ(eng::GameObject::find_objects_with_tag("Enemy").size(), 1u);
    const int coins = SaveData::Instance->Coins;
    GameManager& gm = GameManager::Instance();
    for (int k = 1; k <= 12; ++k) {
        // Up to the target each kill brings one enemy; later ones come as a survivor's would.
        const auto enemies = eng::GameObject::find_objects_with_tag("Enemy");
        ASSERT_EQ(enemies.empty(), k > 10) << "kill " << k;
        if (k <= 10)
            eng::destroy(enemies.front());
        gm.totalScore += Enemy_Wave_Spawner::points_per_kill;
        s->Check_Wave_killed();
        o.game.frames(1);
    }
    EXPECT_EQ(display->text, "12/10");
    EXPECT_EQ(SaveData::Instance->LevelSurvival, 2) << "advanced once";
    EXPECT_EQ(SaveData::Instance->Coins, coins + 125) << "paid once";
    o.game.seconds(c.GameWinDelay + 7.0f + 2.5f);
    EXPECT_TRUE(c.Game_Elements.LevelComplete->active_self());
    EXPECT_EQ(SaveData::Instance->Coins, coins + 125);
    EXPECT_EQ(o.events_named("survival_mode_level_21_completed"), 1);
}

// Wherever the player can stand in the walled arena, the search finds mesh 70 to 160 m away
// within its five frames of tries, and never on a roof.
TEST(SurvivalWavesOutcome, TheArenaOffersSpawnPlacesFromEveryPlaceThePlayerCanReach) {
    Outcome o;
    o.choose(Mode::survival, 21);
    o.start();
    auto* s = eng::GameObject::find("Enemy_Wave_Spawner")->get_component<Enemy_Wave_Spawner>();
    eng::GameObject* form = s->transform_handler->CurrentPlayer.get();
    ASSERT_TRUE(form);
    const int tries = Enemy_Wave_Spawner::tries_per_frame * Enemy_Wave_Spawner::search_frames;
    int places = 0;
    for (float x = gameplay_navmesh_min.x + 3.0f; x < gameplay_navmesh_max.x - 2.0f; x += 10.0f)
        for (float z = gameplay_navmesh_min.y + 3.0f; z < gameplay_navmesh_max.y - 2.0f;
             z += 10.0f) {
            const auto ground = eng::NavMesh::sample_position({x, 0.0f, z}, 0.5f);
            if (!ground)
                continue;  // inside a building
            ++places;
            form->transform().set_position(*ground);
            eng::Vector3 p(0.0f);
            for (int i = 0; i < tries && p == eng::Vector3(0.0f); ++i)
                p = s->RandomNavmeshLocation(Enemy_Wave_Spawner::spawn_radius);
            ASSERT_NE(p, eng::Vector3(0.0f)) << "from " << x << ", " << z;
            const float d = eng::distance(p, *ground);
            EXPECT_GE(d, 70.0f);
            EXPECT_LE(d, 160.0f);
            EXPECT_LT(p.y, 1.0f) << "on the ground, not a roof";
        }
    EXPECT_GT(places, 150);
    // The wall closes the arena: no mesh beyond it for the player to walk out onto.
    for (const eng::Vector3& outside : {eng::Vector3(0.0f, 0.0f, gameplay_navmesh_max.y + 5.0f),
                                        eng::Vector3(gameplay_navmesh_min.x - 5.0f, 0.0f, 0.0f)})
        EXPECT_FALSE(eng::NavMesh::sample_position(outside, 4.0f));
    for (const char* wall : {"Wall South", "Wall North", "Wall West", "Wall East"})
        EXPECT_TRUE(eng::GameObject::find(std::string("SurvivalArena/") + wall)) << wall;
}

}  // namespace
