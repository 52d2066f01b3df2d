// The delayed outcome sequence, the failed screen, the level decided once, and the interstitial
// at the end.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "tests/game_outcome/outcome_fixture.hpp"

using test::Mode;
using test::Outcome;

namespace {

// Tests compare this count before and after a late task: an unchanged count shows that the task
// started no further sound.
int effects_playing(Zorva_GameController& c) {
    return c.FX_AudioSource->get_component<eng::AudioSource>()->one_shot_count();
}

}  // namespace

// Steps across each boundary of the win sequence. Counted from the end of GameWinDelay, the checks
// fall at -0.1 s (nothing yet), 0.1 s (celebration on, HUD and touch controls off), 7.1 s (result
// shown, HUD back), 8.9 s (still running) and 9.1 s (frozen, interstitial up). A change to any
// wait in the controller moves these points.
TEST(OutcomeSequence, CompletionCelebratesThenShowsTheResultAndFreezes) {
    for (bool last_playable : {false, true}) {
        SCOPED_TRACE(last_playable);
        Outcome o;
        o.choose(Mode::career, 1);
        Zorva_GameController& c = o.start({test::test_level(1, 120)});
        // With one playable level, level 1 is the last, so the final screen must take the place of
        // the ordinary result screen.
        if (last_playable)
            c.PlayableLevels = 1;
        eng::GameObject* hud = c.CutScene_disablingObjects[0].get();
        // The stick and the jump button go with the HUD while the celebration plays.
        eng::GameObject* touch = eng::GameObject::find("TouchControls");
        ASSERT_NE(touch, nullptr);
        o.game.seconds(1.0f);  // the ad networks load their interstitials
        GameManager::Instance().TaskComplete();
        o.game.seconds(c.GameWinDelay - 0.1f);
        EXPECT_FALSE(c.CutScene_Celebration->active_self());
        EXPECT_TRUE(hud->active_self());
        EXPECT_TRUE(touch->active_self());
        o.game.seconds(0.2f);
        EXPECT_TRUE(c.CutScene_Celebration->active_self());
        EXPECT_FALSE(hud->active_self());
        EXPECT_FALSE(touch->active_self());
        o.game.seconds(7.0f);
        EXPECT_FALSE(c.CutScene_Celebration->active_self());
        EXPECT_TRUE(hud->active_self());
        EXPECT_TRUE(touch->active_self());
        EXPECT_EQ(c.Game_Elements.LevelComplete->active_self(), !last_playable);
        EXPECT_EQ(c.Game_Elements.FinalComplete->active_self(), last_playable);
        EXPECT_EQ(o.events_named("career_mode_level_1_completed"), 1);
        EXPECT_EQ(o.game.sdk().user_property("career_mode_level_1_completed"), "completed");
        o.game.seconds(1.8f);
        EXPECT_EQ(eng::Time::time_scale(), 1.0f);
        EXPECT_EQ(o.showing(), "none");
        o.game.seconds(0.2f);
        EXPECT_EQ(eng::Time::time_scale(), 0.0f);
        EXPECT_EQ(o.showing(), "interstitial google");
    }
}

// A loss has no celebration: the failed screen comes straight after GameLooseDelay, and the freeze
// falls between 1.9 and 2.1 s after that delay. Removing ads only drops the interstitial; time
// must still stop.
TEST(OutcomeSequence, LossShowsNoRewardAndTheBalanceThenFreezes) {
    for (bool ads_removed : {false, true}) {
        SCOPED_TRACE(ads_removed);
        Outcome o;
        o.choose(Mode::career, 2);
        SaveData::Instance->Coins = 250;
        SaveData::Instance->RemoveAds = ads_removed;
        // Level 2 is chosen, so the list needs a second entry.
        Zorva_GameController& c = o.start({test::test_level(2), test::test_level(2)});
        o.game.seconds(1.0f);
        GameManager::Instance().GameLoose(0);
        // The reason is written at once, while the screen that shows it is still hidden.
        EXPECT_EQ(c.Game_Elements.GameOverText->text, c.States[0].Reason);
        o.game.seconds(c.GameLooseDelay - 0.1f);
        EXPECT_FALSE(c.Game_Elements.LevelFailed->active_self());
        o.game.seconds(0.2f);
        EXPECT_TRUE(c.Game_Elements.LevelFailed->active_self());
        EXPECT_EQ(c.Game_Elements.FailRewardText->text, "00");
        EXPECT_EQ(c.Game_Elements.FailTotalRewardText->text, "250");
        EXPECT_EQ(o.game.event_names().back(), "career_mode_level_2_failed");
        EXPECT_EQ(o.game.sdk().events().back().value, "failed");
        o.game.seconds(1.8f);
        EXPECT_EQ(eng::Time::time_scale(), 1.0f);
        EXPECT_EQ(o.showing(), "none");
        o.game.seconds(0.2f);
        EXPECT_EQ(eng::Time::time_scale(), 0.0f);
        EXPECT_EQ(o.showing(), ads_removed ? "none" : "interstitial google");
        EXPECT_EQ(SaveData::Instance->Coins, 250);
    }
}

// The first task pays 100 coins and sets levelDecided before any wait. The second must leave the
// counter at 1/1 and change neither coins, sounds nor the open level.
TEST(DecidedOnce, TaskDuringTheWinDelayPaysNothingMore) {
    Outcome o;
    o.choose(Mode::career, 1);
    Zorva_GameController& c = o.start({test::test_level(1)});
    GameManager::Instance().TaskComplete();
    ASSERT_EQ(SaveData::Instance->Coins, 100);
    ASSERT_TRUE(c.levelDecided);
    o.game.seconds(1.0f);
    // Read just before the second task, so a difference can only come from that task.
    const int sounds = effects_playing(c);
    GameManager::Instance().TaskComplete();  // an enemy dying during the win delay
    EXPECT_EQ(c.Game_Elements.objective_completed->text, "1/1");
    EXPECT_EQ(SaveData::Instance->Coins, 100);
    EXPECT_EQ(c.Game_Elements.TotalRewardText->text, "100");
    EXPECT_EQ(effects_playing(c), sounds);
    EXPECT_EQ(SaveData::Instance->Level, 2);
    // Long enough for the win delay, the celebration and the wait after it; a sequence started
    // twice would log the completion twice.
    o.game.seconds(12.0f);
    EXPECT_EQ(o.events_named("career_mode_level_1_completed"), 1);
    EXPECT_TRUE(c.Game_Elements.LevelComplete->active_self());
}

// After a loss the objective counter still climbs, from 1/2 to 2/2, but reaching the target must
// not pay, advance, save or play a sound. Only the failed sequence may run to its end.
TEST(DecidedOnce, TaskAfterALossPaysNoCompletion) {
    Outcome o;
    o.choose(Mode::career, 1);
    Zorva_GameController& c = o.start({test::test_level(2)});
    GameManager::Instance().GameLoose(0);
    const int sounds = effects_playing(c);
    ASSERT_EQ(sounds, 1);  // the failed sound
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(c.Game_Elements.objective_completed->text, "1/2");
    GameManager::Instance().TaskComplete();  // no objectives left, after the loss
    EXPECT_EQ(c.Game_Elements.objective_completed->text, "2/2");
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_EQ(SaveData::Instance->Level, 1);
    // The record was made in code, so a file could only come from a save during this visit.
    EXPECT_FALSE(o.save_file());
    EXPECT_EQ(effects_playing(c), sounds);
    o.game.seconds(12.0f);
    EXPECT_TRUE(c.Game_Elements.LevelFailed->active_self());
    EXPECT_FALSE(c.Game_Elements.LevelComplete->active_self());
    EXPECT_FALSE(c.CutScene_Celebration->active_self());
    EXPECT_EQ(o.events_named("career_mode_level_1_failed"), 1);
    EXPECT_EQ(o.events_named("career_mode_level_1_completed"), 0);
}

// The mission has one objective, so the late task would complete it if the loss had not already
// decided the visit.
TEST(DecidedOnce, FreeModeLossEndsTheVisitOnce) {
    Outcome o;
    o.lose_free_mission(test::test_level(1));
    GameManager::Instance().TaskComplete();  // the mission's last task, after the loss
    o.game.seconds(12.0f);
    EXPECT_EQ(o.events_named("free_mode_failed"), 1);
    EXPECT_EQ(SaveData::Instance->Coins, 0);
}
