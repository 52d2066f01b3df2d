// The way into the game: the consent dialog asked once, and the splash that initialises the
// session once per process and moves on after its wait.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/platform/resources.hpp"
#include "engine/ui/image.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/frontend_links.hpp"
#include "game/frontend/zorva_consent_script.hpp"
#include "game/frontend/zorva_splash_screen.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Drives the consent and splash scenes, and the loader of their links, through test::FrontEnd. A
// test starts a scene, presses buttons by path, runs frames, then looks at the scene name, the
// stored preference or the save file. relaunch() stands for a new process over the same data
// folder, which separates what reached the disk from what lived in memory. SaveData::Instance is
// shared by the whole process, so the splash tests look at it across a second visit and across a
// launch.
const char* const dialog = "Canvas/Consent/Dialog";
// Ends in a slash so that a button's name can be appended directly.
const char* const dialog_box = "Canvas/Consent/Dialog/Box/";

// The preference as a new process reads it from the file.
int stored_first_time() {
    // A separate Prefs object is built from the file, so a value held only in memory would not
    // show. The default of -1 tells "nothing stored" apart from a stored 0.
    return eng::Prefs(eng::data_folder() / "prefs.json").get_int("IsFirsttime", -1);
}

TEST(Consent, YesIsRememberedAndLeadsOnSoTheNextLaunchSkipsTheDialog) {
    test::FrontEnd game;
    game.start("Consent");
    game.frames(30);
    EXPECT_EQ(game.scene(), "Consent");
    ASSERT_TRUE(game.shown(dialog));
    EXPECT_EQ(stored_first_time(), -1);

    ASSERT_TRUE(game.press(std::string(dialog_box) + "YesBtn"));
    // Read before the next frame runs: the answer is on disk by the time the press returns, while
    // the scene change is looked for a frame later.
    EXPECT_EQ(stored_first_time(), 1);
    game.frames(1);
    EXPECT_EQ(game.scene(), "SplashScreen");

    game.relaunch();
    game.start("Consent");
    EXPECT_EQ(game.scene(), "SplashScreen") << "the first frame leads on, the dialog never shown";
}

TEST(Consent, NoLeadsOnStoringNothingSoTheDialogReturns) {
    test::FrontEnd game;
    game.start("Consent");
    ASSERT_TRUE(game.press(std::string(dialog_box) + "NoBtn"));
    game.frames(1);
    EXPECT_EQ(game.scene(), "SplashScreen");
    EXPECT_EQ(stored_first_time(), -1);

    game.relaunch();
    game.start("Consent");
    // Ten frames give the scene time to move on by itself, which it does at the start once a yes
    // is stored.
    game.frames(10);
    EXPECT_EQ(game.scene(), "Consent");
    EXPECT_TRUE(game.shown(dialog));
}

TEST(Consent, PolicyLinksOpenTheirAddressesAndTheDialogStays) {
    test::FrontEnd game;
    game.start("Consent");
    const FrontendLinks links = FrontendLinks::Load();
    ASSERT_FALSE(links.privacyPolicy.empty());
    ASSERT_TRUE(game.press(std::string(dialog_box) + "PrivacyPolicyBtn"));
    ASSERT_TRUE(game.press(std::string(dialog_box) + "TermsBtn"));
    // The opened addresses are compared with what the same loader returns, in the order of the two
    // presses, so the test holds whatever the settings contain.
    EXPECT_EQ(game.opened_urls,
              (std::vector<std::string>{links.privacyPolicy, links.termsAndConditions}));
    game.frames(5);
    EXPECT_EQ(game.scene(), "Consent");
    EXPECT_TRUE(game.shown(dialog));
}

// WaitTime 2 means three seconds on screen, and the bar fills over all three. With the frame that
// start() accounts for, 89 + 1 = 90 frames are 1.5 s, half the bar; 177 frames are 2.95 s, about
// 0.98 of it; 183 frames are 3.05 s, past the end.
TEST(Splash, WaitTimeTwoLoadsTheMenuThreeSecondsInWithTheBarFollowing) {
    test::FrontEnd game;
    game.start("SplashScreen");
    auto* splash = game.find("SplashScreen")->get_component<Zorva_SplashScreen>();
    ASSERT_EQ(splash->WaitTime, 2.0f);
    EXPECT_EQ(eng::Application::screen_sleep_timeout(), eng::SleepTimeout::NeverSleep);
    EXPECT_TRUE(GameManager::Instance().Initialized);
    EXPECT_NE(game.save_file(), "") << "a first launch writes the new save file";

    eng::Image* bar = splash->LoadingBar.get();
    ASSERT_NE(bar, nullptr);
    game.frames(89);  // 1.5 s in
    EXPECT_NEAR(bar->fill_amount(), 0.5f, 0.01f);
    game.frames(87);  // 2.95 s
    EXPECT_EQ(game.scene(), "SplashScreen");
    EXPECT_GT(bar->fill_amount(), 0.97f);
    game.frames(6);  // 3.05 s
    EXPECT_EQ(game.scene(), "MainMenu");
}

TEST(Splash, ASecondVisitNeitherMakesANewRecordNorReadsTheFile) {
    test::FrontEnd game;
    game.start("SplashScreen");
    SaveData* record = SaveData::Instance.get();
    record->Coins = 77;
    const auto file = eng::data_folder() / "SavedGame.json";
    // Text that cannot be a save makes a second read visible, and finding it unchanged afterwards
    // shows that the visit did not write the file either.
    ASSERT_TRUE(eng::write_text_atomic(file, "not a save file"));

    game.world().load_scene_now("SplashScreen");
    game.frames(1);
    // Compares addresses, so an equal copy of the record would fail too.
    EXPECT_EQ(SaveData::Instance.get(), record);
    EXPECT_EQ(SaveData::Instance->Coins, 77);
    EXPECT_EQ(game.save_file(), "not a save file") << "the file was read again";
}

TEST(Splash, ScenesStartedOnTheirOwnInitialiseTheSessionFromTheFile) {
    for (const char* scene : {"SplashScreen", "MainMenu"}) {
        SCOPED_TRACE(scene);
        test::FrontEnd game;
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->Coins = 300;
        ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
        game.relaunch();  // a new process with that file
        // The relaunch must have dropped the record; otherwise the 300 coins below could come from
        // memory instead of the file.
        ASSERT_EQ(SaveData::Instance, nullptr);

        game.start(scene);
        EXPECT_TRUE(GameManager::Instance().Initialized);
        ASSERT_NE(SaveData::Instance, nullptr);
        EXPECT_EQ(SaveData::Instance->Coins, 300);
    }
}

TEST(FrontendLinksTest, DamagedSettingsLeaveTheAddressesEmptyWithAnErrorNamingThem) {
    struct Case {
        const char* text;
        const char* reported;
        int empty;
    };
    // A root of the wrong kind loses all four addresses. One value of the wrong type loses that
    // address alone, hence 4 and 1.
    const Case cases[] = {
        {"[1, 2]", "frontend/links.json is not a JSON object", 4},
        {R"({"privacyPolicy": "https://a.example/p", "termsAndConditions": 3,
             "storeAppPage": "https://a.example/s", "developerPage": "https://a.example/d"})",
         "termsAndConditions missing or not a string", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::TempDir assets;
        std::filesystem::create_directories(assets.path() / "frontend");
        // ASSERT leaves the test at once, so it comes before the resources root is moved: a failed
        // write leaves the root as it was.
        ASSERT_TRUE(eng::write_text_atomic(assets.path() / "frontend/links.json", c.text));
        eng::Resources::set_root(assets.path());
        test::LogWatch log;
        const FrontendLinks links = FrontendLinks::Load();
        // The root is process-wide and goes back before the checks, so later tests find the real
        // assets again.
        eng::Resources::set_root(test::assets_dir());
        EXPECT_TRUE(log.has(eng::log::Level::error, {"FrontendLinks", c.reported}));
        int empty = 0;
        for (const std::string* s : {&links.privacyPolicy, &links.termsAndConditions,
                                     &links.storeAppPage, &links.developerPage})
            empty += s->empty() ? 1 : 0;
        EXPECT_EQ(empty, c.empty);
    }
}

}  // namespace
