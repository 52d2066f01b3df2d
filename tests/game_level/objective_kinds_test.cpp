// The objectives that complete themselves beside finish points and defeats: destroying named
// enemies (a generator, a turret, a boss) and holding out for a time while raiders come, built
// from authored levels by the gameplay scene.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/enemies/damage_script_enemy.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "tests/support/fresh_game.hpp"

namespace {

// A robot and a generator: beat the robot, wreck the generator, hold out 5 s with raiders.
AuthoredLevel mixed_level() {
    AuthoredLevel level = test::test_level(0);
    level.Enemies = {{"robot", {{0.0f, 0.0f, 30.0f}, {}}, 5.0f, 3.0f, 2.0f, 4.0f},
                     {"generator", {{8.0f, 0.0f, -40.0f}, {}}, 0.0f, 0.0f, 0.0f, 30.0f}};
    level.Objectives = {{std::nullopt, "Beat the robot", std::nullopt, {}},
                        {std::nullopt, "Wreck the generator", std::nullopt, {2}},
                        {std::nullopt,
                         "Hold on",
                         AuthoredHoldOut{5.0f, 2.0f, {"snake"}, {{20.0f, 0.0f, 20.0f}}},
                         {}}};
    return level;
}

std::string shown(Zorva_GameController& c, const std::string& what) {
    return what == "count" ? c.Game_Elements.objective_completed->text
                           : c.Game_Elements.InstructionText->text;
}

// Shots until the enemy falls; how many it took.
int shoot_down(test::FreshGame& game, eng::GameObject& enemy) {
    int shots = 0;
    while (enemy.active_self() && shots < 100) {
        enemy.send_message("ReceiveDamage", 1.0f);
        ++shots;
        game.frames(1);
    }
    return shots;
}

}  // namespace

TEST(ObjectiveKinds, ATargetCountsOnlyThroughItsObjectiveAndAHoldOutCountsItsTime) {
    test::FreshGame game;
    GameManager& gm = GameManager::Instance();
    gm.freeMode = gm.survivalMode = gm.fpsMode = false;
    gm.CurrentLevel = 1;
    game.start_gameplay({mixed_level()});
    Zorva_GameController& c = game.controller();
    game.frames(2);
    EXPECT_EQ(shown(c, "count"), "0/3");
    eng::GameObject* robot = eng::GameObject::find("Levels/Level 1/Enemy 1");
    eng::GameObject* generator = eng::GameObject::find("Levels/Level 1/Enemy 2");
    ASSERT_TRUE(robot && generator);
    ASSERT_TRUE(generator->get_component<damage_script_enemy>());
    EXPECT_FALSE(generator->get_component<damage_script_enemy>()->reportsKill);

    // Wrecked out of turn, the generator takes no turn of the robot's.
    EXPECT_GT(shoot_down(game, *generator), 1);
    EXPECT_FALSE(generator->active_self());
    game.frames(2);
    EXPECT_EQ(shown(c, "count"), "0/3");
    EXPECT_EQ(shown(c, "text"), "Beat the robot");

    // The robot's defeat counts; the generator, already down, counts at once on its turn.
    shoot_down(game, *robot);
    game.frames(2);
    EXPECT_EQ(shown(c, "count"), "2/3");
    EXPECT_EQ(shown(c, "text"), "Hold on (5 s)");

    // Holding out: the seconds left show, a raider comes every 2 s and counts for nothing.
    game.seconds(2.5f);
    EXPECT_EQ(shown(c, "text"), "Hold on (3 s)");
    eng::GameObject* raider = eng::GameObject::find("Levels/Level 1/Raider 1");
    ASSERT_TRUE(raider && raider->get_component<damage_script_enemy>());
    EXPECT_FALSE(raider->get_component<damage_script_enemy>()->reportsKill);
    EXPECT_TRUE(eng::GameObject::find("Levels/Level 1/Raider 2"));
    shoot_down(game, *raider);
    EXPECT_EQ(shown(c, "count"), "2/3");
    game.seconds(3.0f);
    EXPECT_EQ(shown(c, "count"), "3/3");
    EXPECT_TRUE(c.levelDecided);
}

TEST(ObjectiveKinds, AHoldOutDoesNotCountOnceTheLevelIsLost) {
    test::FreshGame game;
    GameManager& gm = GameManager::Instance();
    gm.freeMode = gm.survivalMode = gm.fpsMode = false;
    gm.CurrentLevel = 1;
    AuthoredLevel level = test::test_level(0);
    level.Objectives = {{std::nullopt, "Hold on", AuthoredHoldOut{3.0f, 0.0f, {}, {}}, {}}};
    game.start_gameplay({level});
    Zorva_GameController& c = game.controller();
    game.seconds(1.0f);
    gm.GameLoose(0);
    game.seconds(3.0f);
    EXPECT_EQ(shown(c, "count"), "0/1");
    EXPECT_EQ(gm.Objectives, 1);
}
