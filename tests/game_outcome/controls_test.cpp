// The gameplay screen's controls as the scene binds them: pause, volumes, the sound switch,
// retry, next level, back to the menu and the doubled reward.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "tests/game_outcome/outcome_fixture.hpp"
#include "tests/support/log_watch.hpp"

using eng::log::Level;
using test::Mode;
using test::Outcome;

namespace {

// The scene is a bare root object, enough for a load to be accepted and the active scene's name to
// change. Tests that leave this call out get the same load refused, so it has to come before the
// button that asks for the scene.
void register_level_selection(Outcome& o) {
    o.game.world().register_scene(
        "LevelSelection", 2, [](eng::Scene&) { eng::GameObject::create("LevelSelectionRoot"); });
}

}  // namespace

TEST(GameplayControls, PauseMenuVolumesAndSoundSwitch) {
    Outcome o;
    o.choose(Mode::career, 1);
    Zorva_GameController& c = o.start({test::test_level(1, 60)});
    o.game.seconds(1.0f);
    // Set on the sources, not the sliders, and to two different values: the sliders must take them
    // over when the menu opens, and a mix-up of the two would show.
    c.SFX_Elements.gamePlayMusic->set_volume(0.4f);
    c.SFX_Elements.gameplayButtonSFX->set_volume(0.7f);

    ASSERT_TRUE(o.press("HUD/PauseBtn"));
    EXPECT_TRUE(c.Game_Elements.PauseMenu->active_self());
    EXPECT_EQ(eng::Time::time_scale(), 0.0f);
    EXPECT_EQ(c.bgMusicSlider->value(), 0.4f);
    EXPECT_EQ(c.buttonMusicSlider->value(), 0.7f);
    EXPECT_EQ(o.showing(), "interstitial google");
    o.ads().close_overlay();
    // Read after the ad is closed, so what holds the clock from here is the pause itself and not
    // the overlay.
    const float left = c.LevelTime;
    o.game.seconds(2.0f);
    EXPECT_EQ(c.LevelTime, left);  // the clock stands while paused

    // Moving a slider has to reach two places: the audio source, heard at once, and GameManager's
    // own copy of the volume.
    c.bgMusicSlider->set_value(0.25f);
    EXPECT_EQ(c.SFX_Elements.gamePlayMusic->volume(), 0.25f);
    EXPECT_EQ(GameManager::Instance().SFX_bgVolume, 0.25f);
    c.buttonMusicSlider->set_value(0.5f);
    EXPECT_EQ(c.SFX_Elements.gameplayButtonSFX->volume(), 0.5f);
    EXPECT_EQ(GameManager::Instance().SFX_buttonVolume, 0.5f);

    auto* sound =
        eng::GameObject::find("Canvas/PauseMenu/SoundToggle")->get_component<eng::Toggle>();
    // The two flags run opposite ways: sound off means MusicOn is false and the listener's pause
    // is true.
    sound->set_is_on(false);
    EXPECT_FALSE(SaveData::Instance->MusicOn);
    EXPECT_TRUE(eng::AudioListener::pause());
    EXPECT_FALSE(o.save_file());  // kept in memory until the next save
    sound->set_is_on(true);
    EXPECT_TRUE(SaveData::Instance->MusicOn);
    EXPECT_FALSE(eng::AudioListener::pause());

    // Help opens over the pause menu and closes back to it, which is why ResumeBtn can be pressed
    // next without pausing again.
    ASSERT_TRUE(o.press("PauseMenu/HelpBtn"));
    EXPECT_TRUE(c.Game_Elements.HelpScreen->active_self());
    ASSERT_TRUE(o.press("HelpScreen/CloseBtn"));
    EXPECT_FALSE(c.Game_Elements.HelpScreen->active_self());

    ASSERT_TRUE(o.press("PauseMenu/ResumeBtn"));
    EXPECT_FALSE(c.Game_Elements.PauseMenu->active_self());
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);
    o.game.seconds(2.0f);
    // The level clock counts down and goes on from where it stood: two seconds of play take two
    // from it, and the two spent paused took none.
    EXPECT_EQ(c.LevelTime, left - 2.0f);
}

TEST(GameplayControls, RetryReloadsTheSceneFromTheFailedScreen) {
    Outcome o;
    o.choose(Mode::career, 1);
    Zorva_GameController* c = &o.start({test::test_level(2)});
    GameManager::Instance().GameLoose(0);
    // Long enough for the failed screen to come up and stop time; the assertion after it makes
    // sure the retry starts from a stopped game.
    o.game.seconds(c->GameLooseDelay + 2.1f);
    ASSERT_EQ(eng::Time::time_scale(), 0.0f);
    o.ads().close_overlay();
    ASSERT_TRUE(o.press("LevelFailed/RetryBtn"));
    // Checked before the next frames run, because the scene is replaced in them and c then points
    // to a controller that is gone.
    EXPECT_TRUE(c->Game_Elements.LoadingScreen->active_self());
    o.game.frames(2);
    // The reloaded scene has a controller of its own, so it is fetched anew and c is left alone
    // from here.
    Zorva_GameController& again = o.controller();
    EXPECT_FALSE(again.levelDecided);
    // The status and the time scale live outside the controller, so a new scene does not reset
    // them by itself; a leftover scale of 0 would freeze the retried level.
    EXPECT_EQ(GameManager::Instance().GameStatus, "");
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);
    EXPECT_FALSE(again.Game_Elements.LevelFailed->active_self());
    // One start for the first play and one for the retry.
    EXPECT_EQ(o.events_named("career_mode_level_1_started"), 2);
}

TEST(GameplayControls, NextLevelByLevelNumber) {
    struct Case {
        Mode mode;
        int level;
        int playable;             // PlayableLevels
        bool selection_in_build;  // LevelSelection registered
        const char* scene;        // active afterwards
        int level_after;          // GameManager.CurrentLevel
    };
    // Career 20 and survival 40 go to the level selection and keep their number. With that scene
    // not registered, level 20 stays where it is. Level 7 of 40 moves on to 8 and reloads
    // GamePlay; 7 of 7 has no next level, so nothing loads and the number stays.
    const Case cases[] = {
        {Mode::career, 20, 40, true, "LevelSelection", 20},
        {Mode::survival, 40, 40, true, "LevelSelection", 40},
        {Mode::career, 20, 40, false, "GamePlay", 20},
        {Mode::career, 7, 40, false, "GamePlay", 8},
        {Mode::career, 7, 7, false, "GamePlay", 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.level << " of " << k.playable);
        Outcome o;
        if (k.selection_in_build)
            register_level_selection(o);
        o.choose(k.mode, k.level);
        Zorva_GameController& c = o.start();
        c.PlayableLevels = k.playable;
        // Kept as an identity to compare later: the scene name alone cannot tell a reloaded
        // GamePlay from one that was never left.
        eng::GameObject* controller_obj = &c.game_object();
        // The result screen and the stopped time are set by hand, which spares playing each level
        // to its end.
        c.Game_Elements.LevelComplete->set_active(true);  // the result screen stands
        eng::Time::set_time_scale(0.0f);
        test::LogWatch watch;
        ASSERT_TRUE(o.press("LevelComplete/NextBtn"));
        EXPECT_EQ(GameManager::Instance().CurrentLevel, k.level_after);
        if (!k.selection_in_build && k.level == 20) {
            EXPECT_EQ(eng::Time::time_scale(), 0.0f);  // refused: the game stays stopped
        }
        // True for the first two cases by the registered scene and for 7 of 40 by the changed
        // number; false for the refused level 20 and for 7 of 7. The loading screen must agree, so
        // a refused load does not leave it covering the game.
        const bool loads = k.selection_in_build || k.level_after != k.level;
        EXPECT_EQ(c.Game_Elements.LoadingScreen->active_self(), loads);
        o.game.frames(2);
        EXPECT_EQ(o.game.world().active_scene().name(), k.scene);
        if (!k.selection_in_build && k.level == 20) {
            EXPECT_TRUE(watch.has(Level::error, {"LevelSelection"}));
            // The same object as before the press shows that the refusal left the running scene in
            // place.
            EXPECT_EQ(&o.controller().game_object(), controller_obj);  // still running
        }
        // Wrapped in std::string to compare the characters and not the pointers. Here the new
        // controller must have picked up level 8 from GameManager.
        if (std::string(k.scene) == "GamePlay" && loads) {
            EXPECT_EQ(o.controller().currentLevel, k.level_after);
        }
    }
}

// Leaving is tried twice for each mode, with the target scene registered and without, because the
// session may change only when the load is accepted.
TEST(GameplayControls, MainMenuLogsTheModeLeftAndClearsFreeModeOnlyOnceTheLoadIsAccepted) {
    struct Case {
        Mode mode;
        int level;
        const char* event;
    };
    const Case cases[] = {
        {Mode::free, 1, "free_mode_closed"},
        {Mode::survival, 21, "survival_mode_closed"},
        {Mode::fps, 1, "fps_mode_closed"},
        {Mode::career, 1, "career_mode_closed"},
    };
    for (const Case& k : cases) {
        for (bool in_build : {true, false}) {
            SCOPED_TRACE(::testing::Message() << k.event << (in_build ? "" : ", refused"));
            Outcome o;
            if (in_build)
                register_level_selection(o);
            o.choose(k.mode, k.level);
            Zorva_GameController& c = o.start();
            // Raised by hand so that its clearing can be seen; left at false, the check below
            // would prove nothing.
            GameManager::Instance().startNow = true;
            // Counted after the start, which logs events of its own, so that a refused exit can be
            // shown to add none.
            const std::size_t events = o.game.event_names().size();
            test::LogWatch watch;
            ASSERT_TRUE(o.press("HUD/ExitBtn"));
            // ExitBtn only opens the dialog; it is YesBtn that asks for the load.
            ASSERT_TRUE(c.Game_Elements.GameExit->active_self());
            ASSERT_TRUE(o.press("GameExit/YesBtn"));
            const GameManager& gm = GameManager::Instance();
            if (in_build) {
                EXPECT_EQ(o.game.event_names().back(), k.event);
                EXPECT_EQ(o.game.sdk().events().back().value, "closed");
            } else {
                // Refused: the session and the analytics log are as they were, so a retry
                // replays this level.
                EXPECT_TRUE(watch.has(Level::error, {"Scene 'LevelSelection'"}));
                EXPECT_EQ(o.game.event_names().size(), events);
            }
            // Only free mode with an accepted load clears the session: freeMode and startNow go
            // false and the level becomes 0. Survival 21 accepted still has startNow true and
            // level 21, and free mode refused keeps its level 1.
            const bool cleared = in_build && k.mode == Mode::free;
            EXPECT_EQ(gm.freeMode, k.mode == Mode::free && !cleared);
            EXPECT_EQ(gm.startNow, !cleared);
            EXPECT_EQ(gm.CurrentLevel, cleared ? 0 : k.level);
            EXPECT_EQ(c.Game_Elements.LoadingScreen->active_self(), in_build);
            o.game.frames(2);
            EXPECT_EQ(o.game.world().active_scene().name(),
                      in_build ? "LevelSelection" : "GamePlay");
        }
    }
}

// Follows one result screen through a skipped video, an offline try, a finished video and then
// attempts at a second payment, so the steps depend on the balance left by those before them.
TEST(GameplayControls, DoubledRewardThroughTheRewardedVideoIsPaidOncePerResultScreen) {
    Outcome o;
    o.choose(Mode::career, 1);
    Zorva_GameController& c = o.start({test::test_level(1)});
    // Counts the announcements, so that a reward announced twice, or one announced without being
    // paid, shows up beside the balance.
    int score_changes = 0;
    GameManager::Instance().onScoreChange.add_listener([&] { ++score_changes; });
    GameManager::Instance().TaskComplete();
    o.game.seconds(c.GameWinDelay + 9.1f);
    ASSERT_TRUE(c.Game_Elements.LevelComplete->active_self());
    o.ads().close_overlay();  // the end-of-level interstitial
    o.game.frames(1);
    // The base for the sums below: 100 earned and 100 in the balance, so one doubling adds 100 and
    // makes 200.
    ASSERT_EQ(c.Game_Elements.EarnedCoins->text, "100");
    ASSERT_EQ(SaveData::Instance->Coins, 100);

    // Skipped or offline: nothing is paid and the offer stays.
    ASSERT_TRUE(o.press("LevelComplete/DoubleBtn"));
    ASSERT_EQ(o.showing(), "rewarded unity");
    o.ads().end_overlay(eng::ShowResult::Skipped);
    // Time for the placement to load again, so that the next press fails for being offline and not
    // for want of a video.
    o.game.frames(60);
    eng::Application::set_offline(true);
    ASSERT_TRUE(o.press("LevelComplete/DoubleBtn"));
    EXPECT_EQ(o.showing(), "none");
    o.game.frames(2);
    EXPECT_EQ(SaveData::Instance->Coins, 100);
    EXPECT_EQ(score_changes, 0);
    eng::Application::set_offline(false);
    o.game.frames(60);  // the placement loads again

    test::LogWatch watch;
    ASSERT_TRUE(o.press("LevelComplete/DoubleBtn"));
    EXPECT_TRUE(watch.has(Level::info, {"DoubleX rewared Called"}));
    ASSERT_EQ(o.showing(), "rewarded unity");
    // Finished is the result that pays, in contrast to the Skipped one above.
    o.ads().end_overlay(eng::ShowResult::Finished);
    o.game.frames(1);
    EXPECT_EQ(SaveData::Instance->Coins, 200);
    // Written at once: closing the game now keeps them.
    const auto file = o.save_file();
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("\"Coins\": 200,"), std::string::npos);
    // The two labels agree here because the balance began at 0: the earned amount doubles from 100
    // to 200, and the total is 100 plus the 100 added.
    EXPECT_EQ(c.Game_Elements.EarnedCoins->text, "200");
    EXPECT_EQ(c.Game_Elements.TotalRewardText->text, "200");
    EXPECT_EQ(score_changes, 1);

    // Paid: the control goes, and neither another video nor a late second completion pays.
    EXPECT_FALSE(c.Game_Elements.DoubleRewardBtn->active_self());
    // The press itself reports failure, since the button is hidden.
    EXPECT_FALSE(o.press("LevelComplete/DoubleBtn"));
    // The wait gives a new video time to load, so that none showing is the controller's refusal.
    // The call goes past the hidden button on purpose.
    o.game.frames(60);
    c.doubleX_reward();
    EXPECT_EQ(o.showing(), "none");
    // Stands for a completion that arrives late. It pays nothing because this screen has already
    // been paid; in the next test the same call, made first, does pay.
    c.rwrd();
    EXPECT_EQ(SaveData::Instance->Coins, 200);
    EXPECT_EQ(c.Game_Elements.EarnedCoins->text, "200");
    EXPECT_EQ(score_changes, 1);
}

// Calls the payment directly, with no video, to see which label texts it accepts as an amount.
TEST(GameplayControls, DoublingReadsEarnedCoinsAsAWholeNumber) {
    struct Case {
        const char* earned;
        int added;  // -1: refused
        const char* shown;
    };
    // Spaces round the digits and a leading plus are accepted, so the label goes from 7 to 14 and
    // from 30 to 60. A fraction, an exponent, letters and empty text are refused, as is
    // 3000000000, which is above the 2147483647 a 32-bit int can hold.
    const Case cases[] = {
        {"abc", -1, "abc"},   {"", -1, ""},
        {"12.5", -1, "12.5"}, {"3000000000", -1, "3000000000"},
        {"1e3", -1, "1e3"},   {" 7 ", 7, "14"},
        {"+30", 30, "60"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.earned);
        Outcome o;
        o.choose(Mode::career, 1);
        SaveData::Instance->Coins = 50;
        Zorva_GameController& c = o.start({test::test_level(1)});
        c.Game_Elements.EarnedCoins->text = k.earned;
        test::LogWatch watch;
        c.rwrd();
        EXPECT_TRUE(watch.has(Level::info, {"50"}));
        // The -1 of a refused case becomes 0 here, so the balance stays at 50; the accepted ones
        // give 57 and 80.
        EXPECT_EQ(SaveData::Instance->Coins, 50 + std::max(k.added, 0));
        EXPECT_EQ(c.Game_Elements.EarnedCoins->text, k.shown);
        // Compared both ways: a refusal must warn, and an accepted amount must not.
        EXPECT_EQ(watch.has(Level::warning, {"EarnedCoins"}), k.added < 0);
    }
}

TEST(GameplayControls, VideoEndingAfterTheSceneIsGonePaysNothing) {
    Outcome o;
    o.choose(Mode::career, 1);
    Zorva_GameController& c = o.start({test::test_level(1)});
    o.game.seconds(1.5f);
    // A real amount on the label, so that a payment made by mistake would show as 100 coins and
    // not pass unseen as 0.
    c.Game_Elements.EarnedCoins->text = "100";
    c.doubleX_reward();
    ASSERT_EQ(o.showing(), "rewarded unity");
    // The scene is replaced while the video is still up, so the controller that asked for it is
    // gone when the result arrives. c must not be used after the frames that follow.
    c.RetryLevel();
    o.game.frames(2);
    o.ads().end_overlay(eng::ShowResult::Finished);
    o.game.frames(2);
    EXPECT_EQ(SaveData::Instance->Coins, 0);
}

TEST(GameplayControls, ThePauseMenuOpensAtOnceAndAnInterstitialComesOnlyAtTheRoutersPace) {
    Outcome o;
    o.choose(Mode::career, 1);
    // A level of 600 seconds, so that its clock does not run out during the 92.5 seconds played
    // here.
    Zorva_GameController& c = o.start({test::test_level(1, 600)});
    o.game.seconds(1.5f);  // the networks load
    struct Step {
        float at;          // seconds of play
        const char* path;  // pressed
        bool ad;
    };
    // Pause and exit share one pace, counted from the last ad shown and not from the last request:
    // at 92.5 s the exit press is 52.5 s back, but the ad at 2 s is 90.5 s back, so another is
    // due.
    const Step steps[] = {
        {2.0f, "HUD/PauseBtn", true},    // the first of the run
        {10.0f, "HUD/PauseBtn", false},  // 8 s after it
        {40.0f, "HUD/ExitBtn", false},
        {92.5f, "HUD/PauseBtn", true},  // 90 s on
    };
    // Starts at the 1.5 seconds already played, since the times in the table count from the start
    // of the level. The first wait is therefore half a second.
    float clock = 1.5f;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.path << " at " << s.at);
        o.game.seconds(s.at - clock);
        clock = s.at;
        ASSERT_TRUE(o.press(s.path));
        const bool pause = std::string(s.path) == "HUD/PauseBtn";
        EXPECT_TRUE((pause ? c.Game_Elements.PauseMenu : c.Game_Elements.GameExit)->active_self())
            << "the menu is up at once, under an ad or not";
        EXPECT_EQ(eng::Time::time_scale(), 0.0f);
        EXPECT_EQ(o.showing(), s.ad ? "interstitial google" : "none");
        o.ads().close_overlay();
        // The menu is closed again so that time runs during the wait to the next step and the next
        // button can be pressed.
        ASSERT_TRUE(o.press(pause ? "PauseMenu/ResumeBtn" : "GameExit/NoBtn"));
        o.game.frames(1);
    }
}

TEST(GameplayControls, BackKeyPausesAndResumesOnlyWithNoOtherDialogUp) {
    Outcome o;
    o.choose(Mode::career, 1);
    Zorva_GameController& c = o.start({test::test_level(1, 60)});
    o.game.seconds(1.0f);
    const Game_Dialogues& d = c.Game_Elements;
    // One frame down and one frame up, so that a second call is a new press and not a held key.
    // The frames run even with the time scale at 0, which lets the key resume a paused game. An ad
    // opened by the pause is closed here, before the next step.
    auto back = [&] {
        eng::Input::current().set_key("Escape", true);
        o.game.seconds(1.0f / 60.0f);
        eng::Input::current().set_key("Escape", false);
        o.game.seconds(1.0f / 60.0f);
        o.ads().close_overlay();
    };
    // The same key toggles: the first press pauses, the second resumes.
    back();
    EXPECT_TRUE(d.PauseMenu->active_self());
    EXPECT_EQ(eng::Time::time_scale(), 0.0f);
    back();
    EXPECT_FALSE(d.PauseMenu->active_self());
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);

    // Over the exit dialog, and with the controls hidden (a cut scene), the key does nothing.
    ASSERT_TRUE(o.press("HUD/ExitBtn"));
    o.ads().close_overlay();
    back();
    EXPECT_TRUE(d.GameExit->active_self());
    EXPECT_FALSE(d.PauseMenu->active_self());
    ASSERT_TRUE(o.press("GameExit/NoBtn"));
    eng::GameObject::find("Canvas/HUD")->set_active(false);
    back();
    EXPECT_FALSE(d.PauseMenu->active_self());
    // With the menu hidden as well, a scale of 1 shows that the key did not stop time behind the
    // hidden controls.
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);
}
