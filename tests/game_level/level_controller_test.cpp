/*
 * Plays short sessions of the level controller and checks the panels, labels, sounds, saved coins
 * and analytics events that result. Each test makes a FreshGame, sets mode and level on
 * GameManager, and only then calls start_gameplay, because the start reads those choices. Play is
 * then driven through GameManager calls such as TaskComplete and through game.seconds or
 * game.frames, which move the clock without real waiting. GameManager, SaveData, the render
 * settings and the audio listener are reached as global state, so the tests depend on a new
 * FreshGame between sessions. Level numbers count from 1, and in free mode 0 means the open world
 * between missions.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/sky_presets.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/loss_reason.hpp"
#include "game/core/save_data.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::log::Level;

namespace {

// Must run before start_gameplay. All mode flags are written, including the ones being turned off,
// so no mode set earlier can carry over into this session.
void choose(int level, bool survival = false, bool free = false) {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = free;
    gm.survivalMode = survival;
    gm.fpsMode = false;
    gm.CurrentLevel = level;
}

std::string timer_text(Zorva_GameController& c) {
    return c.Game_Elements.Timer_txt->text;
}

// Compares against opaque pure red exactly, so a different shade or a changed alpha reads as not
// red.
bool timer_red(Zorva_GameController& c) {
    return c.Game_Elements.Timer_txt->color == eng::Color(1.0f, 0.0f, 0.0f, 1.0f);
}

// Reads the object's own switch, not the state of its parents.
bool countdown_on(Zorva_GameController& c) {
    return c.SFX_Elements.CountDown->active_self();
}

// objective counts from 0 while currentLevel counts from 1, hence the subtraction. Call it only
// while a level is current: with currentLevel 0 the index would wrap to a huge unsigned value.
bool finish_shown(Zorva_GameController& c, int objective) {
    return c.Levels[static_cast<std::size_t>(c.currentLevel - 1)]
        .Objectives[static_cast<std::size_t>(objective)]
        .FinishPoint->active_self();
}

// A career level 1 with this many objectives and time limit, set up and started.
Zorva_GameController& start_level(test::FreshGame& game, int objectives, int time_limit = 0) {
    choose(1);
    game.start_gameplay({test::test_level(objectives, time_limit)});
    return game.controller();
}

// Counts one-shot sounds on the effects source, which is separate from the music loops. After a
// single win or loss the tests expect exactly 1, so a result sound played twice would show up as
// 2.
int effects_playing(Zorva_GameController& c) {
    return c.FX_AudioSource->get_component<eng::AudioSource>()->one_shot_count();
}

}  // namespace

TEST(LevelController, ThreeObjectivesInOrderThenCompletion) {
    test::FreshGame game;
    Zorva_GameController& c = start_level(game, 3);
    const Game_Dialogues& ui = c.Game_Elements;
    EXPECT_EQ(ui.objective_completed->text, "0/3");
    EXPECT_EQ(ui.InstructionText->text, "Objective 1");
    EXPECT_TRUE(finish_shown(c, 0));
    EXPECT_FALSE(finish_shown(c, 1));
    EXPECT_TRUE(ui.careerMode_objectives_panel->active_self());
    EXPECT_FALSE(ui.serivivalMode_objects_panel->active_self());
    EXPECT_FALSE(ui.Timer->active_self());  // untimed

    // One TaskComplete does the whole hand-over: the counter goes up, the reached finish point
    // goes off, and the next point and its instruction come on.
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(ui.objective_completed->text, "1/3");
    EXPECT_FALSE(finish_shown(c, 0));
    EXPECT_TRUE(finish_shown(c, 1));
    EXPECT_EQ(ui.InstructionText->text, "Objective 2");

    GameManager::Instance().TaskComplete();
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(ui.objective_completed->text, "3/3");
    EXPECT_FALSE(finish_shown(c, 2));
    // After the last objective there is no next instruction, so the label keeps the text of the
    // third one.
    EXPECT_EQ(ui.InstructionText->text, "Objective 3");
    // The completion path: reward paid, music off, the complete sound, progress saved at once.
    EXPECT_EQ(SaveData::Instance->Coins, 100);
    EXPECT_EQ(ui.EarnedCoins->text, "100");
    EXPECT_FALSE(c.SFX_Elements.BGMusicLoops[0]->active_self());
    EXPECT_EQ(effects_playing(c), 1);
    EXPECT_EQ(SaveData::Instance->Level, 2);

    // The extra half second puts the check safely after the delay has run out, not on the frame
    // where the celebration begins.
    game.seconds(c.GameWinDelay + 0.5f);
    EXPECT_TRUE(c.CutScene_Celebration->active_self());
    game.seconds(7.0f);
    EXPECT_FALSE(c.CutScene_Celebration->active_self());
    EXPECT_TRUE(ui.LevelComplete->active_self());
    // The freeze comes last in the win sequence. With a time scale of 0, scaled waits no longer
    // advance, so the celebration and the complete screen have to be over or shown before it.
    game.seconds(2.0f);
    EXPECT_EQ(eng::Time::time_scale(), 0.0f);
    // The full list is compared, in order, so a repeated or additional event fails the test as
    // surely as a missing one.
    EXPECT_EQ(game.event_names(), (std::vector<std::string>{"career_mode_level_1_started",
                                                            "career_mode_level_1_completed"}));
}

TEST(LevelController, TimedLevelCountsDownTurnsRedAndLosesAtZero) {
    test::FreshGame game;
    Zorva_GameController& c = start_level(game, 2, 20);
    EXPECT_TRUE(c.Game_Elements.Timer->active_self());
    EXPECT_EQ(timer_text(c), "00:19");  // the first call comes at once
    // Three more ticks after the immediate one: 20 - 1 - 3 = 16, the last value that still shows
    // without the warning.
    game.seconds(3.0f);
    EXPECT_EQ(timer_text(c), "00:16");
    EXPECT_FALSE(timer_red(c));
    EXPECT_FALSE(countdown_on(c));
    game.seconds(1.0f);
    // The warning begins at 15 itself, not below it: the red text and the countdown sound come on
    // with the same tick.
    EXPECT_EQ(timer_text(c), "00:15");
    EXPECT_TRUE(timer_red(c));
    EXPECT_TRUE(countdown_on(c));

    test::LogWatch watch;
    game.seconds(14.0f);
    EXPECT_EQ(timer_text(c), "00:01");
    // With one second left the level is still undecided. Together with the check after the next
    // tick this pins the loss to the step from 1 to 0.
    EXPECT_TRUE(GameManager::Instance().GameStatus.empty());
    game.seconds(1.0f);
    EXPECT_EQ(timer_text(c), "00:00");
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
    EXPECT_FALSE(countdown_on(c));
    // The failed screen names the cause: the time, not a destroyed robot.
    EXPECT_EQ(c.Game_Elements.GameOverText->text, c.States[LossReason::TimeUp].Reason);
    EXPECT_EQ(c.Game_Elements.GameOverText->text, "Time is up");
    EXPECT_EQ(effects_playing(c), 1);  // the failed sound

    game.seconds(5.0f);  // the clock has stopped
    EXPECT_EQ(timer_text(c), "00:00");
    EXPECT_TRUE(c.Game_Elements.LevelFailed->active_self());
    EXPECT_EQ(c.Game_Elements.FailRewardText->text, "00");
    EXPECT_EQ(game.event_names().back(), "career_mode_level_1_failed");
}

TEST(LevelController, CompletionStopsTheClockAndTheCountdown) {
    test::FreshGame game;
    Zorva_GameController& c = start_level(game, 1, 20);
    // The immediate tick plus eleven more leave 20 - 12 = 8, well inside the last 15 seconds, so
    // the countdown sound is running when the level is won.
    game.seconds(11.0f);
    EXPECT_EQ(timer_text(c), "00:08");
    EXPECT_TRUE(countdown_on(c));
    GameManager::Instance().TaskComplete();
    EXPECT_FALSE(countdown_on(c));
    // The repeating GameTimer call itself has to be cancelled. Hiding the display would not be
    // enough, since a running call could still reach zero and lose a level that was already won.
    EXPECT_FALSE(c.is_invoking("GameTimer"));
    game.seconds(3.0f);
    EXPECT_EQ(timer_text(c), "00:08");
    EXPECT_EQ(c.LevelTime, 8.0f);
}

TEST(LevelController, PausedTimerDoesNotRun) {
    test::FreshGame game;
    Zorva_GameController& c = start_level(game, 1, 90);
    game.seconds(2.0f);
    // 90 - 1 - 2 = 87 seconds, which also exercises the minutes part of the label: 87 is 1 minute
    // and 27 seconds.
    EXPECT_EQ(timer_text(c), "01:27");
    GameManager::Instance().PauseTimer();
    game.seconds(5.0f);
    EXPECT_EQ(timer_text(c), "01:27");
    // The stored time is checked beside the label, so a pause that froze only the display while
    // the count went on would fail.
    EXPECT_EQ(c.LevelTime, 87.0f);
    GameManager::Instance().ResumeTimer();
    game.seconds(1.0f);
    // One second after resuming, one second is gone: the five paused seconds are not made up for.
    EXPECT_EQ(timer_text(c), "01:26");
}

TEST(LevelController, SurvivalLevelOneUsesEntry20) {
    test::FreshGame game;
    choose(21, true);
    game.start_gameplay();  // the shipped levels
    Zorva_GameController& c = game.controller();
    // Survival levels share one list with the career levels. The number stays 21 in the
    // controller, and the entry used is 21 - 1 = 20.
    EXPECT_EQ(c.currentLevel, 21);
    ASSERT_TRUE(c.Levels[20].LevelObject);
    EXPECT_TRUE(c.Levels[20].LevelObject->active_in_hierarchy());
    // Destruction takes effect at the end of a frame, so the handles of the other levels turn
    // empty only after this step.
    game.frames(1);  // the other levels are gone at the end of the start frame
    for (std::size_t i = 0; i < c.Levels.size(); ++i)
        if (i != 20) {
            EXPECT_FALSE(c.Levels[i].LevelObject) << i;
        }
    EXPECT_TRUE(c.Game_Elements.serivivalMode_objects_panel->active_self());
    EXPECT_FALSE(c.Game_Elements.careerMode_objectives_panel->active_self());
    // The event carries the number in the shared list, 21, and not a survival number starting
    // again at 1.
    EXPECT_EQ(game.event_names(), std::vector<std::string>{"survival_mode_level_21_started"});
    EXPECT_EQ(game.sdk().user_property("survival_mode_level_21_started"), "started");
}

TEST(LevelController, FreeModeStartsInTheOpenWorld) {
    test::FreshGame game;
    choose(0, false, true);
    game.start_gameplay();
    Zorva_GameController& c = game.controller();
    EXPECT_TRUE(c.openWorldObj->active_self());
    EXPECT_EQ(c.Game_Elements.levelStart_instructionsObjective_text->text,
              "go inside green flare to get mission, and earn coins...!");
    EXPECT_TRUE(c.Game_Elements.levelStart_instructionsObjective_panel->active_self());
    EXPECT_FALSE(c.Game_Elements.careerMode_objectives_panel->active_self());
    EXPECT_FALSE(c.Game_Elements.serivivalMode_objects_panel->active_self());
    // The level objects are switched off here but still exist, unlike in survival, where the
    // unused ones are destroyed. A mission accepted later needs its level object to be there.
    for (const Level_Data& L : c.Levels)
        EXPECT_FALSE(L.LevelObject->active_self());
    EXPECT_EQ(game.event_names(), std::vector<std::string>{"free_mode_started"});
    EXPECT_EQ(game.sdk().events()[0].value, "started");
}

TEST(LevelController, ItemsStandAtTheirSpawnPoints) {
    test::FreshGame game;
    choose(1);
    game.start_gameplay({test::test_level(1)});
    const ItemSpawner& s = game.controller().Levels[0].Items[0];
    EXPECT_EQ(s.Item->transform().position(), eng::Vector3(5.0f, 0.5f, 7.0f));
    // The angle gets a small tolerance because converting a rotation back to Euler angles rounds,
    // while the position can be compared exactly.
    EXPECT_NEAR(eng::to_euler(s.Item->transform().rotation()).y, 90.0f, 1e-3f);
    EXPECT_EQ(s.Item->tag(), "coin");
}

TEST(LevelController, SecondTimedFreeMissionRunsAtOneSecondPerSecond) {
    test::FreshGame game;
    choose(0, false, true);
    game.start_gameplay({test::test_level(1, 60), test::test_level(1, 60)});
    Zorva_GameController& c = game.controller();
    // Two missions run in one session because the risk lies in the second: a timer call left over
    // from the first would tick beside the new one and take 10 seconds off in 5.
    for (int mission : {1, 2}) {
        SCOPED_TRACE(mission);
        GameManager::Instance().CurrentLevel = mission;  // the mission accept control
        c.Init();
        game.frames(1);
        // Read after Init and one frame, so the immediate first tick is already behind and exactly
        // five ticks follow.
        const float start = c.LevelTime;
        game.seconds(5.0f);
        EXPECT_EQ(c.LevelTime, start - 5.0f);
        GameManager::Instance().TaskComplete();  // the mission ends, back to the open world
        EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
        EXPECT_EQ(c.FinishCount, 0);
        EXPECT_TRUE(c.openWorldObj->active_self());
        // The open world's children are in mission order, so mission 1 belongs to child 0. The
        // finished mission's child stays off when the open world comes back.
        EXPECT_FALSE(c.openWorldObj->transform()
                         .children()[static_cast<std::size_t>(mission - 1)]
                         ->game_object()
                         .active_self());
    }
    // Missions played inside free mode send no started or completed events of their own.
    EXPECT_EQ(game.event_names(), std::vector<std::string>{"free_mode_started"});
}

TEST(LevelController, BetweenFreeMissionsATaskDoesNothing) {
    test::FreshGame game;
    choose(0, false, true);
    game.start_gameplay({test::test_level(1), test::test_level(1)});
    Zorva_GameController& c = game.controller();
    GameManager::Instance().CurrentLevel = 1;  // the mission accept control
    c.Init();
    game.frames(1);
    GameManager::Instance().TaskComplete();  // the mission ends
    ASSERT_EQ(GameManager::Instance().CurrentLevel, 0);
    // Kept for comparison, since the label still shows the finished mission's count and late tasks
    // must leave it as it is.
    const std::string shown = c.Game_Elements.objective_completed->text;

    // An enemy of the open world dies: no finish point comes back in the hidden level, no
    // marker is looked for.
    test::LogWatch watch;
    for (int i = 0; i < 2; ++i)
        GameManager::Instance().TaskComplete();
    game.frames(1);
    EXPECT_EQ(watch.count(Level::error), 0u);
    EXPECT_FALSE(c.Levels[0].LevelObject->active_self());
    for (const auto& objective : c.Levels[0].Objectives)
        EXPECT_FALSE(objective.FinishPoint->active_self());
    EXPECT_EQ(c.Game_Elements.objective_completed->text, shown);
    EXPECT_TRUE(c.openWorldObj->active_self());
    // Tasks between missions must not decide the session either, or the loss below would come too
    // late to be taken.
    EXPECT_FALSE(c.levelDecided);

    // A loss between missions is still a loss.
    GameManager::Instance().GameLoose(0);
    EXPECT_TRUE(c.levelDecided);
}

TEST(LevelController, AFinishedFreeMissionPaysItsBandOnceAndSaves) {
    test::FreshGame game;
    choose(0, false, true);
    AuthoredLevel paying = test::test_level(1, 100);
    // The bands are chosen by the time left, with the reward rising for a faster finish. The Other
    // entry of 9 must not be added to the coins: the upper band pays 150, not 159.
    paying.RewardLevels = {{0, 49, {{RewardTypes::Coins, 30}}},
                           {50, 100, {{RewardTypes::Coins, 150}, {RewardTypes::Other, 9}}}};
    AuthoredLevel unpaid = test::test_level(1);
    unpaid.GiveReward = false;
    game.start_gameplay({paying, unpaid});
    Zorva_GameController& c = game.controller();
    GameManager::Instance().CurrentLevel = 1;  // the mission accept control
    c.Init();
    ASSERT_TRUE(SaveData::Instance);
    // Read before the pickup, so the expected sum of before + 150 also shows that the picked coin
    // added nothing, neither at once nor at the end.
    const int before = SaveData::Instance->Coins;
    GameManager::Instance().pick_inGameCoin();  // a pickup on the way is not paid again
    game.seconds(10.0f);                        // 90 of 100 s left: the upper band
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(SaveData::Instance->Coins, before + 150);
    EXPECT_EQ(c.Game_Elements.levelStart_instructionsObjective_text->text,
              "MISSION COMPLETE\n+150 coins");
    EXPECT_TRUE(c.Game_Elements.levelStart_instructionsObjective_panel->active_self());
    const std::optional<std::string> file = eng::read_text(eng::data_folder() / "SavedGame.json");
    ASSERT_TRUE(file) << "the pay is saved at once";
    EXPECT_NE(file->find("\"Coins\": " + std::to_string(before + 150)), std::string::npos) << *file;
    // A late task between missions pays nothing more.
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(SaveData::Instance->Coins, before + 150);

    GameManager::Instance().CurrentLevel = 2;
    c.Init();
    game.frames(1);
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(SaveData::Instance->Coins, before + 150) << "a mission without rewards pays none";
}

TEST(LevelController, EachLevelCountsAndPaysOnlyItsOwnPickups) {
    test::FreshGame game;
    choose(1);
    game.start_gameplay({test::test_level(1), test::test_level(1)});
    // In career mode pickups are paid on completion, one coin each on top of the level reward: 100
    // + 3 = 103.
    for (int i = 0; i < 3; ++i)
        GameManager::Instance().pick_inGameCoin();
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(SaveData::Instance->Coins, 103);

    GameManager::Instance().CurrentLevel = 2;  // the next-level control
    game.start_gameplay({test::test_level(1), test::test_level(1)});
    Zorva_GameController& c = game.controller();
    // The start has to clear the pickup count. If the three from level 1 stayed, level 2 would pay
    // 105 instead of 102.
    EXPECT_EQ(GameManager::Instance().pickedCoins, 0);
    for (int i = 0; i < 2; ++i)
        GameManager::Instance().pick_inGameCoin();
    EXPECT_EQ(c.Game_Elements.pickedCoins->text, "2");
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(SaveData::Instance->Coins, 103 + 102);
}

TEST(LevelController, AuthoringGapsAreReportedNotFatal) {
    test::FreshGame game;
    choose(3);
    AuthoredLevel empty = test::test_level(0);
    empty.RewardLevels.clear();
    AuthoredLevel blank = test::test_level(2);
    blank.Objectives[1].Instruction.clear();
    // Opened before start_gameplay, because the missing objectives and rewards are reported during
    // the start.
    test::LogWatch watch;
    // Level 1 refused, level 2 with an empty instruction, level 3 without objectives or rewards.
    game.start_gameplay({std::nullopt, blank, empty});
    EXPECT_TRUE(watch.has(Level::error, {"No Objectives have been defined in the inspector !"}));
    EXPECT_TRUE(watch.has(Level::error, {"No Rewards have been defined in the inspector !"}));
    GameManager::Instance().TaskComplete();  // no objectives: the first check completes
    EXPECT_TRUE(watch.has(Level::warning, {"No Objectives have been defined in the inspector !"}));
    EXPECT_TRUE(watch.has(Level::error, {"No rewards have been defined in the inspector !"}));

    test::FreshGame second;
    // The message counts both numbers from 1, so the cleared Objectives[1] of the second entry is
    // reported as Level 2, Objective 2.
    choose(2);
    test::LogWatch blank_watch;
    second.start_gameplay({std::nullopt, blank, empty});
    EXPECT_TRUE(blank_watch.has(
        Level::warning,
        {"Please write insctruction for Level->2 Objective->2 in the inspector !"}));

    // Two ways to have no level: entry 1 is present in the list but refused, and 41 lies past its
    // three entries. Both are reported by the controller, and the task and the ten frames after it
    // must simply run through.
    for (int missing : {1, 41}) {
        test::FreshGame third;
        choose(missing);
        test::LogWatch missing_watch;
        third.start_gameplay({std::nullopt, blank, empty});
        EXPECT_TRUE(missing_watch.has(Level::error, {"Zorva_GameController"}));
        GameManager::Instance().TaskComplete();
        third.frames(10);
    }
}

TEST(LevelController, NegativeFinishCountIsReportedAndMovesNoFinishPoint) {
    test::FreshGame game;
    Zorva_GameController& c = start_level(game, 3);
    // A negative count would be used as an index into the objectives. The controller reports it
    // and leaves the finish points alone, yet the task still counts, so the label moves on to 1/3.
    c.FinishCount = -1;
    test::LogWatch watch;
    GameManager::Instance().TaskComplete();
    EXPECT_TRUE(watch.has(Level::error, {"Zorva_GameController", "FinishCount"}));
    EXPECT_TRUE(finish_shown(c, 0));
    EXPECT_FALSE(finish_shown(c, 1));
    EXPECT_EQ(c.Game_Elements.objective_completed->text, "1/3");
}

TEST(LevelController, SkyIndexChoosesTheSky) {
    for (int index : {1, 7}) {
        test::FreshGame game;
        choose(1);
        GameManager::Instance().skyIndex = index;
        // Cleared first, so a sky left from the previous round cannot pass for one set by this
        // start.
        eng::RenderSettings::current().skybox = nullptr;
        game.start_gameplay({test::test_level(1)});
        const auto& skies = game.controller().skyBoxes;
        ASSERT_GE(skies.size(), 2u);
        // An index past the list leaves the scene's first sky.
        const std::size_t shown = index < static_cast<int>(skies.size()) ? 1 : 0;
        const eng::RenderSettings& rs = eng::RenderSettings::current();
        EXPECT_EQ(rs.skybox, skies[shown]);
        // The preset's sun, ambient light and fog came with it.
        const SkyPreset& preset = sky_presets()[shown];
        EXPECT_EQ(rs.fog_color.to_hex(), preset.fog_color.to_hex());
        EXPECT_EQ(rs.ambient_sky_color.to_hex(), preset.ambient_sky.to_hex());
        ASSERT_NE(rs.sun.get(), nullptr);
        EXPECT_EQ(rs.sun->color.to_hex(), preset.sun_color.to_hex());
        EXPECT_NE(rs.sun->shadows, eng::LightShadows::none);
    }
}

TEST(LevelController, MusicSwitchPausesAudioAtStart) {
    for (bool music : {true, false}) {
        test::FreshGame game;
        choose(1);
        game.start_gameplay({test::test_level(1)});
        // The switch is applied when gameplay starts, so the session is started again after the
        // change. The listener must be paused exactly when music is off, and the round with music
        // on checks that it is not paused regardless.
        SaveData::Instance->MusicOn = music;
        game.start_gameplay({test::test_level(1)});
        EXPECT_EQ(eng::AudioListener::pause(), !music);
    }
}
