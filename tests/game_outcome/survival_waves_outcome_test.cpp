#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/level/enemy_wave_spawner.hpp"
#include "game/level/zorva_game_controller.hpp"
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

}  // namespace
