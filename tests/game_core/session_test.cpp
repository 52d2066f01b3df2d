/*
 * Drives the single GameManager, which keeps mode, score and objectives, and checks what reaches
 * the level controller's display, the log and the save file. FreshGame supplies the running game,
 * and the mode and level are chosen before start_gameplay. GameManager::Instance() outlives each
 * test, so a test sets the fields it relies on or assigns a default object.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/hud_icons.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_demo.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::log::Level;

namespace {

// A new GameManager has survivalMode and fpsMode both on, so clearing just one would not give
// career mode.
void choose_career(int level) {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = false;
    gm.survivalMode = false;
    gm.fpsMode = false;
    gm.CurrentLevel = level;
}

// Health is read off the bar itself: 1 is full, 0 is empty.
float health(Zorva_GameController& c) {
    return c.Game_Elements.PlayerHealth->fill_amount();
}

}  // namespace

TEST(Session, FreshProcessDefaults) {
    // A separate object rather than Instance(), which may still hold what earlier tests left in
    // it.
    GameManager fresh;
    EXPECT_FALSE(fresh.Initialized);
    EXPECT_EQ(fresh.CurrentLevel, 1);
    EXPECT_EQ(fresh.CurrentPlayer, 1);
    EXPECT_EQ(fresh.skyIndex, 0);
    EXPECT_TRUE(fresh.survivalMode);
    EXPECT_TRUE(fresh.fpsMode);
    EXPECT_FALSE(fresh.freeMode);
    EXPECT_FLOAT_EQ(fresh.SFX_bgVolume, 1.0f);
    EXPECT_FLOAT_EQ(fresh.SFX_buttonVolume, 1.0f);
    EXPECT_TRUE(fresh.GameStatus.empty());
    EXPECT_EQ(fresh.Objectives + fresh.pickedCoins + fresh.totalScore, 0);
    EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
}

TEST(Session, HitsEmptyTheHealthBarAtThe67thOrInFreeModeThe23rd) {
    for (bool free : {false, true}) {
        SCOPED_TRACE(free ? "free" : "career");
        test::FreshGame game;
        choose_career(1);
        GameManager::Instance().freeMode = free;
        game.start_gameplay();
        Zorva_GameController& c = game.controller();
        // The bar must show 0.01 one hit before the end. In career mode 66 hits take 0.99, or
        // 0.015 a hit; in free mode 22 hits take the same 0.99, or 0.045 a hit. The next hit asks
        // for more than is left.
        const int deadly = free ? 23 : 67;
        for (int i = 1; i < deadly; ++i)
            GameManager::Instance().CheckPLayerDead();
        // CheckPLayerDead takes health on each call and does not merely look at it, so the loop
        // above is what wears the bar down.
        EXPECT_NEAR(health(c), 0.01f, 1e-4f);
        EXPECT_TRUE(GameManager::Instance().GameStatus.empty());

        // A fresh session plays robot 1, of the second model.
        eng::GameObject* robot = eng::GameObject::find("Player_robot_components/Robot2");
        // Looked up before the last hit and kept, because the form is switched off after its fall
        // and is checked through this pointer.
        ASSERT_NE(robot, nullptr);
        test::LogWatch watch;
        GameManager::Instance().CheckPLayerDead();
        // Exactly 0: the last hit would take the bar below empty, and it must stop there.
        EXPECT_EQ(health(c), 0.0f);
        EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
        EXPECT_EQ(c.Game_Elements.GameOverText->text, "Your robot was destroyed");
        // Beside it the reason's picture, not a blank white square.
        EXPECT_EQ(c.Game_Elements.GameOverLogo->sprite, hud_icons::get("Robot"));
        for (const GameOver& reason : c.States)
            EXPECT_NE(reason.Icon, nullptr) << reason.Reason;

        // After its death fall the player's current form went up in one explosion; hits after
        // the loss change nothing more: no second loss, no second explosion.
        game.frames(static_cast<int>(Transformation_Handler::dying_seconds * 60.0f) + 1);
        EXPECT_FALSE(robot->active_self());
        auto explosions = [] {
            int n = 0;
            eng::World::current().for_each_object(
                [&](eng::GameObject& o) { n += o.name() == "Explosion" ? 1 : 0; }, true);
            return n;
        };
        EXPECT_EQ(explosions(), 1);
        // Opened only now, so it counts warnings from the later hits alone. A second GameLoose
        // would log one, so zero shows that these hits never get that far.
        test::LogWatch after;
        GameManager::Instance().CheckPLayerDead();
        GameManager::Instance().CheckPLayerDead();
        EXPECT_EQ(after.count(Level::warning), 0u);
        EXPECT_EQ(explosions(), 1);
    }
}

TEST(Session, AddedCoinsAreWrittenAtOnce) {
    test::FreshGame game;
    choose_career(1);
    game.start_gameplay();
    // Read after the level has started, so the check holds whatever the record contains by then.
    const int before = SaveData::Instance->Coins;
    GameManager::Instance().addCoins(35);
    // Discards the record in memory. As the test never saves by itself, the 35 coins can only come
    // from a save made by addCoins.
    SaveData::Instance = std::make_shared<SaveData>();
    Zorva_SaveLoad::LoadProgress();  // as the next start of the game reads it
    EXPECT_EQ(SaveData::Instance->Coins, before + 35);
}

TEST(Session, SecondLossIsIgnoredAndTheFirstReasonShows) {
    test::FreshGame game;
    choose_career(1);
    game.start_gameplay();
    Zorva_GameController& c = game.controller();
    // GameLoose takes an index into States; plain numbered texts show which entry was used.
    c.States = {{nullptr, "reason 0"}, {nullptr, "reason 1"}, {nullptr, "reason 2"}};
    test::LogWatch watch;
    GameManager::Instance().GameLoose(2);
    GameManager::Instance().GameLoose(0);
    EXPECT_EQ(c.Game_Elements.GameOverText->text, "reason 2");
    EXPECT_TRUE(c.Game_Elements.ReasonObject->active_self());
    EXPECT_EQ(watch.count(Level::warning), 1u);
    EXPECT_TRUE(watch.has(Level::warning, {"Game loose being called multiple times !"}));
    // One failure sequence: one failed event once its delay is over.
    game.seconds(c.GameLooseDelay + 0.1f);
    // The event is sent only after GameLooseDelay, hence the wait above. A second sequence would
    // have sent it twice.
    auto names = game.event_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "career_mode_level_1_failed"), 1);
}

TEST(Session, TaskCompleteCountsDownAndNeverBelowZero) {
    test::FreshGame game;
    choose_career(1);
    game.start_gameplay({test::test_level(3)});
    test::LogWatch watch;
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(GameManager::Instance().Objectives, 2);
    ASSERT_FALSE(watch.lines().empty());
    // The number in this line is the count of objectives left, 3 - 1 = 2, and it is logged in
    // career mode too.
    EXPECT_EQ(watch.lines().front().text, "servivalMode =2");

    // Set by hand to reach the lower bound at once; a further completion must leave 0, not -1.
    GameManager::Instance().Objectives = 0;
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(GameManager::Instance().Objectives, 0);
    EXPECT_TRUE(watch.has(Level::info, {"servivalMode =0"}));
}

TEST(Session, PickupsHealthAndCoins) {
    test::FreshGame game;
    choose_career(1);
    game.start_gameplay();
    Zorva_GameController& c = game.controller();
    for (int i = 0; i < 3; ++i)
        GameManager::Instance().pick_inGameCoin();
    EXPECT_EQ(c.Game_Elements.pickedCoins->text, "3");

    // Ten hits at 0.015 bring the bar down to about 0.85, so the refill has something to restore.
    for (int i = 0; i < 10; ++i)
        GameManager::Instance().CheckPLayerDead();
    GameManager::Instance().addPLayerHealth();
    EXPECT_EQ(health(c), 1.0f);

    const int coins = SaveData::Instance->Coins;
    GameManager::Instance().addCoins(25);
    EXPECT_EQ(SaveData::Instance->Coins, coins + 25);
}

TEST(Session, ZorvaDemoForwardsToTheSession) {
    test::FreshGame game;
    choose_career(1);
    game.start_gameplay({test::test_level(2)});
    // Taken from the object in the running level, as the calls have to reach this session's
    // controller.
    ZorvaDemo* demo = eng::GameObject::find("ZorvaDemo")->get_component<ZorvaDemo>();
    demo->PauseTimer();
    EXPECT_TRUE(game.controller().TimerPaused);
    demo->ResumeTimer();
    EXPECT_FALSE(game.controller().TimerPaused);
    demo->TaskComplete();
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
    demo->GameLoose(0);
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
}

TEST(Session, OperationsWithoutALevelControllerReportIt) {
    // A bare world without a level controller. The operations must log the gap and return instead
    // of using a missing object.
    eng::World world;
    GameManager::Instance() = GameManager();
    GameManager::Instance().Objectives = 2;
    test::LogWatch watch;
    GameManager::Instance().TaskComplete();
    GameManager::Instance().CheckPLayerDead();
    // The count still goes from 2 to 1: the session's own state changes even when there is nothing
    // to display it.
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
    EXPECT_TRUE(watch.has(Level::error, {"TaskComplete", "GameController"}));
    EXPECT_TRUE(watch.has(Level::error, {"CheckPLayerDead", "GameController"}));
    // Leaves a default session behind, so the tests that follow do not inherit this one's.
    GameManager::Instance() = GameManager();
}
