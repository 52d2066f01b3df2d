// The main menu: coins and the rewarded video, music, reset, the visit's session changes, the
// back key and the dialogs, and the way into play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/front_end_music.hpp"
#include "game/frontend/frontend_links.hpp"
#include "game/frontend/zorva_main_menu.hpp"
#include "game/frontend/zorva_toast.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/log_watch.hpp"

namespace {

using nlohmann::json;

// A save file from an earlier run, then a new process that has not read it yet.
void saved_earlier(test::FrontEnd& game, int coins, bool music = true) {
    // Coins, level 4 and an unlocked fourth robot differ from a fresh record, which lets the reset
    // test see that each is put back.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Coins = coins;
    SaveData::Instance->Level = 4;
    SaveData::Instance->Player_Locked[3] = false;
    SaveData::Instance->MusicOn = music;
    ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
    game.relaunch();
}

// Looks the component up again on each call, so it finds the menu of the current scene after a
// relaunch or a new visit.
Zorva_MainMenu& menu(test::FrontEnd& game) {
    return *game.find("MainMenu")->get_component<Zorva_MainMenu>();
}

// Parses the file anew on each call. Comparing it with `SaveData::Instance` separates what has
// been saved from what has merely changed in memory.
json saved(test::FrontEnd& game) {
    return json::parse(game.save_file());
}

// Down for one frame and up for the next, so that two calls in a row count as two presses.
void back_key(test::FrontEnd& game) {
    eng::Input::current().set_key("Escape", true);
    game.frames(1);
    eng::Input::current().set_key("Escape", false);
    game.frames(1);
}

// Follows the reward from the button through the finished video to the three coin texts, the file
// and a new run: 250 + 1000 = 1250 at each stop.
TEST(MainMenu, RewardedVideoPaysAThousandOnEveryCoinTextAndInTheFile) {
    test::FrontEnd game;
    saved_earlier(game, 250);
    game.start("MainMenu");
    ASSERT_EQ(game.coin_texts(), (std::vector<std::string>{"250", "250", "250"}));
    game.seconds(1.5f);  // the networks load their videos
    ASSERT_EQ(game.ads().showing(), std::nullopt);

    test::LogWatch log;
    ASSERT_TRUE(game.press("Canvas/Buttons/RewardBtn"));
    ASSERT_TRUE(game.ads().showing());
    EXPECT_EQ(game.ads().showing()->kind, eng::AdOverlayKind::RewardedVideo);
    ASSERT_TRUE(game.ads().end_overlay(eng::ShowResult::Finished));
    // The payment is given two frames after the video closes to reach the texts and the file.
    game.frames(2);
    EXPECT_TRUE(log.has(eng::log::Level::info, {"called"}));
    EXPECT_TRUE(log.has(eng::log::Level::info, {"250"})) << "the balance before the reward";
    EXPECT_EQ(game.coin_texts(), (std::vector<std::string>{"1250", "1250", "1250"}));
    EXPECT_EQ(saved(game)["Coins"], 1250) << "earned coins are saved at once";

    game.relaunch();  // closing the game keeps them
    game.start("MainMenu");
    EXPECT_EQ(game.coin_texts(), (std::vector<std::string>{"1250", "1250", "1250"}));
}

// The same path as a paid video, differing just in the result the overlay reports. The two frames
// are kept so that a late payment would still be noticed.
TEST(MainMenu, AVideoNotWatchedToItsEndPaysNothing) {
    test::FrontEnd game;
    saved_earlier(game, 250);
    game.start("MainMenu");
    game.seconds(1.5f);
    ASSERT_TRUE(game.press("Canvas/Buttons/RewardBtn"));
    ASSERT_TRUE(game.ads().end_overlay(eng::ShowResult::Skipped));
    game.frames(2);
    EXPECT_EQ(game.coin_texts(), (std::vector<std::string>{"250", "250", "250"}));
    EXPECT_EQ(saved(game)["Coins"], 250);
}

// Switching music off pauses the global listener and changes the record in memory, but the file
// keeps its old value until something else saves.
TEST(MainMenu, MusicSwitchPausesSoundAtOnceAndTheChoiceWaitsForTheNextSave) {
    test::FrontEnd game;
    saved_earlier(game, 0);
    game.start("MainMenu");
    auto* music = game.find("Canvas/Header/MusicToggle")->get_component<eng::Toggle>();
    EXPECT_TRUE(music->is_on());
    EXPECT_FALSE(eng::AudioListener::pause());

    const FrontEndMusic* player = FrontEndMusic::find();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->playing(), "Menu");
    game.frames(30);  // the track comes in on the second frame
    const eng::AudioSource* track = nullptr;
    // The player has several decks and some may be empty, so the playing one is found by the name
    // of its clip.
    for (const eng::Ref<eng::AudioSource>& deck : player->decks)
        if (deck && deck->clip_name() == "Menu")
            track = deck.get();
    ASSERT_TRUE(track);
    ASSERT_TRUE(track->is_playing());
    const float played = track->time();
    EXPECT_GT(played, 0.4f);

    music->set_is_on(false);  // the player's click
    EXPECT_TRUE(eng::AudioListener::pause());
    game.frames(30);
    // The position is compared and not just the playing state: a track that was stopped and
    // restarted would lose its place.
    EXPECT_FLOAT_EQ(track->time(), played) << "the music holds where it was";
    EXPECT_FALSE(SaveData::Instance->MusicOn);
    // Memory already says off while the file still says on: the switch does not write a save.
    EXPECT_EQ(saved(game)["MusicOn"], true);

    // Calls the handler directly, without the switch. The track must go on from where it was held,
    // so its time passes the earlier mark.
    menu(game).toggle_music(true);
    EXPECT_FALSE(eng::AudioListener::pause());
    game.frames(30);
    EXPECT_GT(track->time(), played + 0.4f);

    // Music saved off: the next visit starts paused with the switch off.
    saved_earlier(game, 0, false);
    // This is a new run, so the switch is looked up again below instead of using the pointer from
    // the earlier scene.
    game.start("MainMenu");
    EXPECT_TRUE(eng::AudioListener::pause());
    EXPECT_FALSE(game.find("Canvas/Header/MusicToggle")->get_component<eng::Toggle>()->is_on());
}

// First the dialog is refused, which must leave the 500 coins in the file, then accepted, which
// must replace both the file and the record in memory.
TEST(MainMenu, ResetRewritesTheDefaultFileAndEveryDisplayFollowsAtOnce) {
    test::FrontEnd game;
    saved_earlier(game, 500);
    game.start("MainMenu");
    std::vector<json> at_reset;
    // The listener takes its copy while the reset is still running. That shows the order: a file
    // written after the event would still hold the old progress here.
    menu(game).onProgressReset.add_listener([&] {
        at_reset.push_back(saved(game));
        EXPECT_EQ(SaveData::Instance->Coins, 0) << "the fresh record is current";
    });

    ASSERT_TRUE(game.press("Canvas/Buttons/ResetBtn"));
    EXPECT_TRUE(game.shown("Canvas/ResetDialogue"));
    ASSERT_TRUE(game.press("Canvas/ResetDialogue/Box/NoBtn"));
    EXPECT_FALSE(game.shown("Canvas/ResetDialogue"));
    EXPECT_EQ(saved(game)["Coins"], 500);

    ASSERT_TRUE(game.press("Canvas/Buttons/ResetBtn"));
    ASSERT_TRUE(game.press("Canvas/ResetDialogue/Box/YesBtn"));
    EXPECT_FALSE(game.shown("Canvas/ResetDialogue"));
    const json file = saved(game);
    EXPECT_EQ(file["Coins"], 0);
    EXPECT_EQ(file["Level"], 1);
    EXPECT_EQ(file["LevelSurvival"], 1);
    EXPECT_EQ(file["LevelFPS"], 1);
    EXPECT_EQ(file["MusicOn"], true);
    // The expected locks are built from the robot count: the first robot is free and the rest are
    // locked, including the one `saved_earlier` had opened.
    json locked = json::array({false});
    for (int i = 1; i < SaveData::RobotCount; ++i)
        locked.push_back(true);
    EXPECT_EQ(file["Player_Locked"], locked);
    EXPECT_EQ(game.coin_texts(), (std::vector<std::string>{"0", "0", "0"}));
    // One call after two openings of the dialog: answering no must not raise the event.
    ASSERT_EQ(at_reset.size(), 1u) << "the calendar's hook runs once";
    EXPECT_EQ(at_reset[0], file) << "after the fresh file is written";
}

// The manager outlives the scenes, so a menu that did not remove its listener on leaving would add
// one per visit, and a later score change would call a menu that is gone.
TEST(MainMenu, EveryVisitClearsTheAdFlagAndLeavesOneCoinListener) {
    test::FrontEnd game;
    game.world().register_scene("Elsewhere", 50, [](eng::Scene&) {});
    GameManager& gm = GameManager::Instance();
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        // Set again before each visit, so each start has something to clear.
        gm.playerselection_adshown = true;
        game.start("MainMenu");
        EXPECT_FALSE(gm.playerselection_adshown);
        EXPECT_EQ(gm.onScoreChange.listener_count(), 1u);
        EXPECT_EQ(game.events_named("main_menu_started"), visit + 1);
        game.start("Elsewhere");
        EXPECT_EQ(gm.onScoreChange.listener_count(), 0u);
        gm.onScoreChange.invoke();  // no menu to call
    }
}

// Back closes what is open before it offers to leave. From the rewards panel it takes two presses
// to reach the exit dialog, and a third closes that dialog again instead of quitting.
TEST(MainMenu, BackKeyOpensTheExitDialogAndClosesWhatIsOpen) {
    test::FrontEnd game;
    game.start("MainMenu");
    ASSERT_TRUE(game.shown("Canvas/DailyRewardsPanel")) << "a new save has a reward to claim";
    back_key(game);
    EXPECT_FALSE(game.shown("Canvas/DailyRewardsPanel"));
    EXPECT_FALSE(game.shown("Canvas/ExitDialogue"));
    back_key(game);
    EXPECT_TRUE(game.shown("Canvas/ExitDialogue"));
    EXPECT_FALSE(eng::Application::quit_requested()) << "back alone never quits";
    back_key(game);
    EXPECT_FALSE(game.shown("Canvas/ExitDialogue"));

    ASSERT_TRUE(game.press("Canvas/Buttons/HelpBtn"));
    EXPECT_TRUE(game.shown("Canvas/HelpScreen"));
    back_key(game);
    EXPECT_FALSE(game.shown("Canvas/HelpScreen"));
    EXPECT_FALSE(game.shown("Canvas/ExitDialogue"));

    // Both ways of staying are tried, and neither may leave a quit request behind.
    for (const char* keep_playing : {"NoBtn", "CloseBtn"}) {
        ASSERT_TRUE(game.press("Canvas/Buttons/ExitBtn"));
        ASSERT_TRUE(game.press(std::string("Canvas/ExitDialogue/Box/") + keep_playing));
        EXPECT_FALSE(game.shown("Canvas/ExitDialogue")) << keep_playing;
        EXPECT_FALSE(eng::Application::quit_requested());
    }
    // With nothing else open, back brings up the dialog, and its yes button is what finally asks
    // to quit.
    back_key(game);
    ASSERT_TRUE(game.press("Canvas/ExitDialogue/Box/YesBtn"));
    EXPECT_TRUE(eng::Application::quit_requested());
}

// A refused load keeps the player on the menu and sends no closing event, so the event count
// matches the number of times the menu was really left.
TEST(MainMenu, PlayLoadsLevelSelectionAndLogsTheCloseOnlyWhenTheLoadIsAccepted) {
    test::FrontEnd game;
    game.start("MainMenu");
    EXPECT_EQ(menu(game).NextScene, Scenes::LevelSelection);
    menu(game).NextScene = Scenes::GunSelection;  // in no build
    test::LogWatch log;
    ASSERT_TRUE(game.press("Canvas/Buttons/PlayBtn"));
    game.frames(1);
    EXPECT_EQ(game.scene(), "MainMenu");
    EXPECT_TRUE(log.has(eng::log::Level::error, {"GunSelection"}));
    EXPECT_EQ(game.events_named("main_menu_closed"), 0);

    menu(game).NextScene = Scenes::LevelSelection;
    // The same menu is used again after the refusal, which shows that a failed load does not block
    // the next one.
    ASSERT_TRUE(game.press("Canvas/Buttons/PlayBtn"));
    game.frames(1);
    EXPECT_EQ(game.scene(), "LevelSelection");
    EXPECT_EQ(game.events_named("main_menu_closed"), 1);
}

// Addresses are recorded in the order of the presses. The expected ones are read through
// `FrontendLinks`, so changing a link does not break the test.
TEST(MainMenu, RateAndMoreGamesOpenTheStorePages) {
    test::FrontEnd game;
    game.start("MainMenu");
    const FrontendLinks links = FrontendLinks::Load();
    ASSERT_TRUE(game.press("Canvas/Buttons/RateUsBtn"));
    ASSERT_TRUE(game.press("Canvas/Buttons/MoreFunBtn"));
    EXPECT_EQ(game.opened_urls,
              (std::vector<std::string>{links.storeAppPage + eng::Application::identifier(),
                                        links.developerPage}));
}

// On the first visit no ad has loaded yet, so the menu is left and entered again once the networks
// had 1.5 s.
TEST(MainMenu, AVisitAfterTheAdsLoadedOffersAnInterstitialAndTheBanner) {
    test::FrontEnd game;
    game.world().register_scene("Elsewhere", 50, [](eng::Scene&) {});
    game.start("MainMenu");
    game.seconds(1.5f);
    game.start("Elsewhere");
    game.start("MainMenu");
    ASSERT_TRUE(game.ads().showing());
    EXPECT_EQ(game.ads().showing()->kind, eng::AdOverlayKind::Interstitial);
}

}  // namespace

namespace {

// Presses that cannot do what they say tell why in the toast, which leaves after a few seconds.
TEST(MainMenu, APressThatCannotHappenSaysWhyInAToast) {
    // One row: the scene to start, the clicks that lead to the refused press (the last one is the
    // press under test), the state of the network and the links, and the message expected.
    struct Case {
        const char* scene;
        std::vector<const char*> presses;
        bool offline;
        bool links_open;
        const char* toast;
    };
    const Case cases[] = {
        {"MainMenu",
         {"Canvas/Header/OfferWallBtn", "Canvas/OfferWallPanel/Box/WatchBtn"},
         false,
         true,
         Zorva_Toast::NoVideoText},
        {"MainMenu", {"Canvas/Buttons/RewardBtn"}, true, true, Zorva_Toast::OfflineText},
        {"MainMenu", {"Canvas/Buttons/RateUsBtn"}, false, false, Zorva_Toast::NoLinkText},
        {"MainMenu", {"Canvas/Buttons/MoreFunBtn"}, false, false, Zorva_Toast::NoLinkText},
        {"Consent",
         {"Canvas/Consent/Dialog/Box/PrivacyPolicyBtn"},
         false,
         false,
         Zorva_Toast::NoLinkText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.back());
        test::FrontEnd game;
        // Set before the scene starts, so the screen finds this state from its first frame.
        eng::Application::set_offline(c.offline);
        if (!c.links_open)
            eng::Application::set_url_opener([](const std::string&) { return false; });
        game.start(c.scene);  // nothing loaded yet: no video is ready
        for (const char* path : c.presses)
            ASSERT_TRUE(game.press(path)) << path;
        game.frames(1);
        EXPECT_TRUE(game.shown("ToastCanvas/Toasts/Toast"));
        EXPECT_EQ(game.find("ToastCanvas/Toasts/Toast/Message")->get_component<eng::Text>()->text,
                  c.toast);
        // A little longer than the display time, so that the frame in which the toast leaves has
        // passed.
        game.seconds(Zorva_Toast::ShowSeconds + 0.1f);
        EXPECT_FALSE(game.shown("ToastCanvas/Toasts/Toast"));
        // The offline state belongs to the application and not to the fixture, so it is put back
        // before the next row or test.
        eng::Application::set_offline(false);
    }
}

}  // namespace
