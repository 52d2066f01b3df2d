// The level selection: how each grid opens from the progress and the limits, the level numbers it
// writes into the session, the loading overlay and its bar, one load at a time, unlocking every
// level, the sky choice and the way back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/sky_presets.hpp"
#include "game/content/sky_preview.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/zorva_level_selection.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/log_watch.hpp"

namespace {

using nlohmann::json;

// Path prefix relative to the canvas. The trailing slash lets a button number be appended
// directly, so button 7 becomes "LevelPanel/LevelsPanel/7".
constexpr const char* grid = "LevelPanel/LevelsPanel/";

// What the earlier run left in its save file. Tests fill it with designated initialisers, which
// must follow the order of these fields, so a new field belongs where existing calls still
// compile.
struct Progress {
    int career = 1;
    int survival = 1;
    int fps = 1;
    int coins = 0;
    bool all_levels = false;
    bool music = true;
};

// A save file from an earlier run, then the level selection of a new process; the next scene
// is a stand-in, so a load can be seen to arrive.
class Selection {
  public:
    // The member `game` is built before this body runs, so the fixture already stands when the
    // record is replaced. The record is filled, written to the file and then dropped by the
    // relaunch; the scene starts last, so the screen works from what was saved and not from the
    // object filled here.
    explicit Selection(const Progress& p = {}) {
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData& s = *SaveData::Instance;
        s.Level = p.career;
        s.LevelSurvival = p.survival;
        s.LevelFPS = p.fps;
        s.Coins = p.coins;
        s.AllLevelsUnlocked = p.all_levels;
        s.MusicOn = p.music;
        // An EXPECT, because GoogleTest's fatal assertions return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(Zorva_SaveLoad::SaveProgress());
        game.relaunch();
        game.world().register_scene("PlayerSelection", 3, [](eng::Scene&) {});
        game.start("LevelSelection");
    }

    // The object at this path under the canvas, shown or not.
    eng::GameObject& object(const std::string& path) {
        // Searches from the canvas's transform, so paths here leave out the leading "Canvas/" that
        // `game.press` and `game.shown` need.
        eng::Transform* t = game.find("Canvas")->transform().find(path);
        EXPECT_TRUE(t) << path;
        return t->game_object();
    }
    Zorva_LevelSelection& selection() {
        return *game.find("LevelSelection")->get_component<Zorva_LevelSelection>();
    }
    eng::Button& button(int n) {
        return *object(grid + std::to_string(n)).get_component<eng::Button>();
    }
    // The inner brackets make a std::string first; without them two character pointers would be
    // added, which does not compile. A true result means the click was delivered, not that the
    // screen acted on it: a press during a load also returns true.
    bool press_level(int n) { return game.press("Canvas/" + (grid + std::to_string(n))); }
    // Back to the modes if need be, the mode, then the first sky: its level panel shows.
    void mode(const char* name) {
        // The order matters. Back on the level panel leads to the sky panel, and back there leads
        // to the modes, so one pass from the deepest panel outwards reaches the mode panel from
        // either place.
        for (const char* panel : {"LevelPanel", "SkyPanel"}) {
            if (game.shown(std::string("Canvas/") + panel)) {
                ASSERT_TRUE(game.press(std::string("Canvas/") + panel + "/BackBtn"));
            }
        }
        // ASSERT leaves just this helper when it fails, so a test that calls it still goes on to
        // its own checks.
        ASSERT_TRUE(game.press(std::string("Canvas/ModePanel/") + name));
        ASSERT_TRUE(game.press("Canvas/SkyPanel/Sky0"));
    }

    // One letter a button: 'o' open with its lock badge hidden, 'x' closed with it shown, 'c'
    // closed and 'O' open with the badge untouched; upper case 'X'/'C'/'P' (for 'o') mark the
    // current-level highlight: its sprite and a scale of 1.05.
    std::string grid_state() {
        // Reads the look of the buttons instead of the screen's own list, so a grid that was never
        // built can be described too. Position n-1 of the string is the button named n.
        std::string out;
        for (int n = 1; n <= Zorva_LevelSelection::LevelCount; ++n) {
            eng::Button& b = button(n);
            const bool open = b.interactable();
            // The lock badge is found as the third child of a button, so reordering a button's
            // children changes what is read here. Its own active flag is used, which does not
            // depend on the panel around it.
            const bool badge = b.game_object().transform().child(2)->game_object().active_self();
            const bool lit =
                b.game_object().get_component<eng::Image>()->sprite_name() == "LevelButtonCurrent";
            // Exact comparison of floats holds because the scale is expected to be set to this
            // very value, not worked up to it in steps.
            const bool big = b.game_object().transform().local_scale().x == 1.05f;
            // Sprite and scale must change together; a button that got one half of the highlight,
            // or lost one half, fails here even if the string matches.
            EXPECT_EQ(lit, big) << "button " << n;
            char c = open ? (badge ? 'O' : 'o') : (badge ? 'x' : 'c');
            // An open button with its badge hidden becomes 'P' because 'O' is already taken by an
            // open button with its badge showing; 'x' and 'c' simply turn to upper case.
            if (lit)
                c = c == 'o' ? 'P' : static_cast<char>(std::toupper(c));
            out += c;
        }
        return out;
    }

    test::FrontEnd game;
};

// The saved values differ from the defaults, 4321 coins instead of 0 and music off instead of on,
// so a screen that ignored the file would fail.
TEST(LevelSelection, StartShowsTheCoinsHidesTheOverlayAndSetsTimeAndSound) {
    Selection s({.coins = 4321, .music = false});
    Zorva_LevelSelection& sel = s.selection();
    // The list holds pointers to the three references, so a field the scene left unlinked would
    // show up here as well as a wrong text.
    for (const eng::Ref<eng::Text>* t : {&sel.coinstext, &sel.skyCoinText, &sel.modeCoinText})
        EXPECT_EQ((*t)->text, "4321");
    EXPECT_FALSE(s.game.shown("Canvas/LoadingScreen"));
    EXPECT_EQ(sel.FillBar->fill_amount(), 0.0f);
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);
    EXPECT_TRUE(eng::AudioListener::pause()) << "music off";
    EXPECT_EQ(s.game.events_named("level_selection_started"), 1);
    EXPECT_TRUE(s.game.shown("Canvas/ModePanel"));
    EXPECT_FALSE(s.game.shown("Canvas/SkyPanel"));
    EXPECT_FALSE(s.game.shown("Canvas/LevelPanel"));
    // The level panel is closed at this point, so the button's own flag is read instead of asking
    // whether it can be seen.
    EXPECT_TRUE(s.object("LevelPanel/UnlockAllBtn").active_self());
    EXPECT_EQ(sel.NextScene, Scenes::PlayerSelection);
    EXPECT_EQ(sel.PreviousScene, Scenes::MainMenu);
}

// Reads the settings before a test changes them. Other tests here build on these values: they
// leave the lock on and expect up to twenty open buttons.
TEST(LevelSelection, AuthoredSettingsLockTheGridsAtTwentyLevelsEach) {
    Selection s;
    Zorva_LevelSelection& sel = s.selection();
    EXPECT_TRUE(sel.Locked);
    EXPECT_EQ(sel.PlayableLevels, 20);
    EXPECT_EQ(sel.PlayableLevelsSurvival, 20);
    EXPECT_EQ(sel.PlayableLevelsFPS, 20);
}

// One row of the table: the career level in the save, the limit set on the screen, and the grid
// expected in the letters of `grid_state`.
struct CareerCase {
    int progress;
    int limit;
    const char* grid;
};

// While the grids are locked, the number of open buttons is the smaller of progress and limit, and
// the highlight follows the progress alone. Progress 8 with limit 6 opens buttons 1 to 6 and
// lights button 8, which stays closed and so reads 'X'.
TEST(LevelSelection, TheCareerGridOpensFromTheProgressUpToTheLimit) {
    const CareerCase cases[] = {
        {1, 20, "Pxxxxxxxxxxxxxxxxxxx"},   // a fresh save: level 1 only, highlighted
        {8, 6, "ooooooxXxxxxxxxxxxxx"},    // the highlight falls on a closed level
        {20, 20, "oooooooooooooooooooP"},  // progress at the last button
        {25, 20, "oooooooooooooooooooo"},  // past the last: nothing highlighted
    };
    for (const CareerCase& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        Selection s({.career = c.progress});
        // The limit is set after the scene has started but before the mode is pressed, because
        // choosing a mode is what builds the grid.
        s.selection().PlayableLevels = c.limit;
        s.mode("CareerBtn");
        EXPECT_EQ(s.grid_state(), c.grid);
        EXPECT_EQ(s.selection().LevelButtons.size(), 20u);
        const GameManager& gm = GameManager::Instance();
        // The career has no flag of its own; it is the mode in force when the other three are all
        // off.
        EXPECT_FALSE(gm.freeMode || gm.survivalMode || gm.fpsMode);
    }
}

// With the lock setting off, the limit alone decides. The three limits differ from one another and
// from the saved levels 12, 15 and 18, so a grid that read the wrong number would open a different
// count.
TEST(LevelSelection, UnlockedGridsOpenTheirFirstLimitWhateverTheSave) {
    Selection s({.career = 12, .survival = 15, .fps = 18});
    Zorva_LevelSelection& sel = s.selection();
    sel.Locked = false;
    sel.PlayableLevels = 4;
    sel.PlayableLevelsSurvival = 5;
    sel.PlayableLevelsFPS = 7;
    // A lock on every closed button only, nothing highlighted.
    s.mode("CareerBtn");
    EXPECT_EQ(s.grid_state(), "ooooxxxxxxxxxxxxxxxx");
    s.mode("SurvivalBtn");
    EXPECT_EQ(s.grid_state(), "oooooxxxxxxxxxxxxxxx");
    s.mode("FpsBtn");
    EXPECT_EQ(s.grid_state(), "oooooooxxxxxxxxxxxxx");
}

// Career 9 and survival 3 are kept apart so that the string shows which counter was read: nine
// open buttons would mean the career's.
TEST(LevelSelection, SurvivalOpensFromItsCounterLogsItAndNumbersLevelsFromTwentyOne) {
    Selection s({.career = 9, .survival = 3});
    test::LogWatch log;
    s.mode("SurvivalBtn");
    EXPECT_EQ(s.grid_state(), "ooPxxxxxxxxxxxxxxxxx");
    int threes = 0;
    // The whole text must equal "3", so a longer message that happens to contain the digit is not
    // counted.
    for (const eng::log::Line& l : log.lines())
        threes += l.level == eng::log::Level::info && l.text == "3" ? 1 : 0;
    EXPECT_EQ(threes, 3);
    ASSERT_TRUE(s.press_level(2));
    // Survival levels follow the twenty career numbers: button 2 gives 20 + 2 = 22.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 22);
    EXPECT_TRUE(GameManager::Instance().survivalMode);
}

// The save holds 9 in its own first-person counter and 3 in the career's, and three buttons open,
// so the career counter is the one in use.
TEST(LevelSelection, TheFirstPersonGridOpensFromTheCareerCounterItsWinsAdvance) {
    Selection s({.career = 3, .survival = 1, .fps = 9});
    s.mode("FpsBtn");
    EXPECT_EQ(s.grid_state(), "ooPxxxxxxxxxxxxxxxxx");
    ASSERT_TRUE(s.press_level(2));
    // Unlike survival there is no offset: button 2 is level 2, as in the career. The mode flag is
    // what tells the two apart later on.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_TRUE(GameManager::Instance().fpsMode);
    EXPECT_FALSE(GameManager::Instance().survivalMode);
}

// The modes share one set of twenty buttons, so the second build has to undo the first. Button 5
// was lit by the career and must lose its sprite, its scale and its open state when survival
// lights button 2.
TEST(LevelSelection, OneGridHighlightsOneLevelWhateverWasChosenBefore) {
    Selection s({.career = 5, .survival = 2});
    s.mode("CareerBtn");
    s.mode("SurvivalBtn");
    EXPECT_EQ(s.grid_state(), "oPxxxxxxxxxxxxxxxxxx")
        << "the career's level 5 back to its look, locked again";
}

// Going from nine open buttons to two, the badges of buttons 3 to 9 must come back; going from two
// to nine, they must be hidden again. The table covers both directions, and passes through the
// first-person grid.
TEST(LevelSelection, EveryGridShowsALockWhereverAPressIsRefusedWhateverCameBefore) {
    struct Case {
        const char* first;
        const char* then;
        const char* grid;
    };
    // Career progress 9, survival 2: what a player meets after a career visit.
    const Case cases[] = {
        {"CareerBtn", "SurvivalBtn", "oPxxxxxxxxxxxxxxxxxx"},
        {"CareerBtn", "FpsBtn", "ooooooooPxxxxxxxxxxx"},
        {"SurvivalBtn", "CareerBtn", "ooooooooPxxxxxxxxxxx"},
        {"FpsBtn", "SurvivalBtn", "oPxxxxxxxxxxxxxxxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.then);
        // A new screen for each row, so that the two visits named in the row are the whole history
        // of its buttons.
        Selection s({.career = 9, .survival = 2});
        s.mode(c.first);
        s.mode(c.then);
        EXPECT_EQ(s.grid_state(), c.grid);
        // A tile without its lock takes the press.
        for (int n = 1; n <= Zorva_LevelSelection::LevelCount; ++n)
            EXPECT_EQ(s.button(n).interactable(),
                      !s.button(n).game_object().transform().child(2)->game_object().active_self())
                << "button " << n;
    }
}

// Follows one load through its two halves: a timed wait that moves the bar from 0 to 0.5, then the
// real load, whose progress moves it from 0.5 to 1.
TEST(LevelSelection, ALevelPressShowsTheOverlayAtOnceAndLoadsThreeSecondsLater) {
    Selection s({.career = 4});
    Zorva_LevelSelection& sel = s.selection();
    s.mode("CareerBtn");
    ASSERT_TRUE(s.press_level(3));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
    EXPECT_TRUE(s.game.shown("Canvas/LoadingScreen"));
    // The closing event is sent with the press itself, three seconds before the scene is left.
    EXPECT_EQ(s.game.events_named("level_selection_closed"), 1);

    // The wait fills the bar's first half as it passes: never an empty bar standing still.
    s.game.seconds(1.5f);
    // Half of the 3 s wait fills half of the bar's first half: 1.5 / 3 * 0.5 = 0.25. The tolerance
    // allows for time passing in whole frames.
    EXPECT_NEAR(sel.FillBar->fill_amount(), 0.25f, 0.02f);
    s.game.seconds(1.4f);
    EXPECT_EQ(sel.async, nullptr) << "the load waits 3 s";
    // 2.9 s of 3 give 2.9 / 3 * 0.5, about 0.483, so the bar has nearly reached its middle when
    // the load begins.
    EXPECT_NEAR(sel.FillBar->fill_amount(), 0.48f, 0.02f);
    s.game.seconds(0.1f);
    ASSERT_NE(sel.async, nullptr);
    // Held before its activation, the load shows each step of its progress on the second half.
    sel.async->allow_scene_activation = false;
    // Both values are taken after the frame has run, so each pair holds the newest progress beside
    // a bar drawn from the one before it.
    std::vector<std::pair<float, float>> steps;  // progress, fill
    for (int i = 0; i < 6; ++i) {
        s.game.frames(1);
        steps.emplace_back(sel.async->progress, sel.FillBar->fill_amount());
    }
    ASSERT_GE(steps.size(), 3u);
    // 0.95 is what the formula would give at a progress of 0.9, so the first sample must come from
    // a load still under way.
    EXPECT_LT(steps.front().second, 0.95f);
    // Each fill is compared with the progress of the previous sample. A progress of 0.4 gives 0.5
    // + 0.5 * 0.4 = 0.7 one frame later, while 0.9 or more jumps to 1 instead of stopping at 0.95.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].second,
                  steps[i - 1].first >= 0.9f ? 1.0f : 0.5f + 0.5f * steps[i - 1].first)
            << "the bar shows the progress the frame found";
    EXPECT_EQ(steps.back().second, 1.0f) << "full from a progress of 0.9";
    EXPECT_EQ(s.game.scene(), "LevelSelection");
    sel.async->allow_scene_activation = true;
    s.game.frames(2);
    EXPECT_EQ(s.game.scene(), "PlayerSelection");
}

// The first press fixes the level and sends the closing event; until the load arrives, later
// presses must change neither.
TEST(LevelSelection, DuringALoadFurtherLevelAndBackPressesDoNothing) {
    Selection s({.career = 6});
    s.mode("CareerBtn");
    s.mode("CareerBtn");  // a second choice of mode adds no second pair of handlers
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(s.button(n).on_click.listener_count(), 2u) << "button " << n;
    ASSERT_TRUE(s.press_level(2));
    EXPECT_EQ(s.game.events_named("level_selection_closed"), 1);
    s.game.frames(1);
    // The button still takes the click, so the refusal has to come from the screen's handler. The
    // level staying at 2 shows that it did.
    ASSERT_TRUE(s.press_level(5));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_EQ(s.game.events_named("level_selection_closed"), 1);
    // The result is not checked, since the mode panel is closed here and the click may not land.
    // What counts is that the scene stays the same.
    s.game.press("Canvas/ModePanel/BackBtn");
    eng::Input::current().set_key("Escape", true);
    s.game.frames(2);
    eng::Input::current().set_key("Escape", false);
    EXPECT_EQ(s.game.scene(), "LevelSelection");
    s.game.seconds(3.2f);
    EXPECT_EQ(s.game.scene(), "PlayerSelection");
}

// The press succeeds and the overlay appears as usual; the failure comes when the wait ends. The
// screen must then log the scene's name, hide the overlay and accept a new choice.
TEST(LevelSelection, ALoadTheBuildCannotMakeGivesTheChoiceBack) {
    Selection s;
    s.selection().NextScene = Scenes::GunSelection;  // in no build
    s.mode("CareerBtn");
    ASSERT_TRUE(s.press_level(1));
    test::LogWatch log;
    s.game.seconds(3.1f);
    EXPECT_TRUE(log.has(eng::log::Level::error, {"GunSelection"}));
    EXPECT_EQ(s.game.scene(), "LevelSelection");
    EXPECT_FALSE(s.game.shown("Canvas/LoadingScreen"));
    ASSERT_TRUE(s.press_level(1)) << "the level can be chosen again";
    // The overlay coming back is the proof that a new load began; the press alone would return
    // true even while a load was blocking it.
    EXPECT_TRUE(s.game.shown("Canvas/LoadingScreen"));
}

// Free roam skips the level panel: the sky button itself starts the load. The level is already set
// to 0 by the mode button, so a 7 left from earlier play cannot reach the next scene.
TEST(LevelSelection, FreeRoamClearsTheLevelAndItsSkyChoiceStartsPlay) {
    Selection s({.career = 5});
    s.mode("CareerBtn");
    ASSERT_TRUE(s.game.press("Canvas/LevelPanel/BackBtn"));
    ASSERT_TRUE(s.game.press("Canvas/SkyPanel/BackBtn"));
    EXPECT_TRUE(s.game.shown("Canvas/ModePanel"));
    GameManager::Instance().CurrentLevel = 7;  // left from an earlier level
    ASSERT_TRUE(s.game.press("Canvas/ModePanel/FreeRoamBtn"));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
    EXPECT_TRUE(GameManager::Instance().freeMode);
    EXPECT_FALSE(GameManager::Instance().survivalMode);
    ASSERT_TRUE(s.game.press("Canvas/SkyPanel/Sky2"));
    EXPECT_EQ(GameManager::Instance().skyIndex, 2);
    EXPECT_FALSE(s.game.shown("Canvas/LevelPanel")) << "no level to choose";
    EXPECT_TRUE(s.game.shown("Canvas/LoadingScreen"));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
    s.game.seconds(3.2f);
    EXPECT_EQ(s.game.scene(), "PlayerSelection");
}

TEST(LevelSelection, EverySkyHasAButtonWithAPictureOfItAndPassesItsIndex) {
    Selection s;
    const std::vector<SkyPreset>& skies = sky_presets();
    ASSERT_GE(skies.size(), 3u);
    // Survival is chosen because its sky buttons lead on to the level panel. In free roam the
    // first sky would start a load and end the loop.
    ASSERT_TRUE(s.game.press("Canvas/ModePanel/SurvivalBtn"));
    for (std::size_t i = 0; i < skies.size(); ++i) {
        const std::string card = "Canvas/SkyPanel/Sky" + std::to_string(i);
        auto* preview = s.game.find(card + "/Preview")->get_component<eng::Image>();
        ASSERT_TRUE(preview->sprite);
        EXPECT_EQ(preview->sprite->name(), skies[i].name);
        ASSERT_TRUE(s.game.press(card));
        EXPECT_EQ(GameManager::Instance().skyIndex, static_cast<int>(i));
        EXPECT_TRUE(s.game.shown("Canvas/LevelPanel"));
        // Back to the sky panel, so that the next card can be pressed.
        ASSERT_TRUE(s.game.press("Canvas/LevelPanel/BackBtn"));
    }
}

// Works on the picture alone, without a scene. Row 99 is the top, so rows count upwards from the
// ground.
TEST(LevelSelection, ASkyPictureShowsTheZenithAboveTheHorizonAndTheSunWhereThePresetPutsIt) {
    for (const SkyPreset& p : sky_presets()) {
        SCOPED_TRACE(p.name);
        // The sprite is held in a local for as long as the texture reference below is in use.
        const eng::SpritePtr sprite = sky_preview(p, 120, 100);
        const eng::Texture& t = *sprite->texture();
        const auto distance = [](eng::Color a, eng::Color b) {
            // Sum of the differences of red, green and blue; alpha is left out. Two colours count
            // as near when the sum stays under 0.12.
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        const auto near = [&](eng::Color a, eng::Color b) { return distance(a, b) < 0.12f; };
        const eng::Color top = p.material->get_color("_SkyColor");
        const eng::Color horizon = p.material->get_color("_HorizonColor");
        // Looking away from the sun, at the top row and just above the horizon.
        const int away = p.sun_angles.y > 0.0f ? 2 : 117;
        EXPECT_TRUE(near(t.get_pixel(away, 99), top));
        const eng::Color low = t.get_pixel(away, 35);
        // Just above the horizon the colour may already be blending towards the zenith, so it need
        // not match exactly; it must lie well under a third as far from the horizon colour as from
        // the top one.
        EXPECT_LT(distance(low, horizon), distance(low, top) * 0.3f);
        int sun = 0;  // pixels of the sun's own colour
        // Counting starts at row 35, above the horizon, so ground pixels of a similar colour
        // cannot pass for the sun.
        for (int y = 35; y < 100; ++y)
            for (int x = 0; x < 120; ++x)
                sun += near(t.get_pixel(x, y), p.material->get_color("_SunColor")) ? 1 : 0;
        EXPECT_GT(sun, 10);
    }
}

// The two rows sit on either side of the price: 8000 buys and leaves 0, 7999 is one coin short and
// must leave coins, level and grid as they were.
TEST(LevelSelection, UnlockAllLevelsSellsTheStoresItemWhichOpensTheCareerGrid) {
    struct Case {
        int coins;
        bool bought;
        const char* grid;
    };
    // The store's "All levels" costs 8000.
    const Case cases[] = {
        {8000, true, "oooooooooooooooooooP"},  // opened, the last level the current one
        {7999, false, "ooPxxxxxxxxxxxxxxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Selection s({.career = 3, .coins = c.coins});
        s.mode("CareerBtn");
        ASSERT_TRUE(s.game.press("Canvas/LevelPanel/UnlockAllBtn"));
        ASSERT_TRUE(s.game.shown("StoreCanvas/Store")) << "the control leads to the store";
        s.game.frames(1);
        ASSERT_TRUE(s.game.press("StoreCanvas/Store/Box/Item2"));
        s.game.frames(1);
        // Read from the file and not from memory, so a purchase that was never saved would fail.
        const json saved = json::parse(s.game.save_file());
        EXPECT_EQ(saved["Level"], c.bought ? 20 : 3);
        EXPECT_EQ(saved["AllLevelsUnlocked"], c.bought);
        EXPECT_EQ(saved["Coins"], c.bought ? 0 : c.coins);
        EXPECT_EQ(s.game.shown("StoreCanvas/NotEnoughCoins"), !c.bought);
        // Each outcome has its own way out: the store's close button after a purchase, the button
        // in the shortage dialog otherwise. Both must end at the level panel.
        ASSERT_TRUE(s.game.press(c.bought ? "StoreCanvas/Store/Box/CloseBtn"
                                          : "StoreCanvas/NotEnoughCoins/Box/PlayLevelsBtn"));
        EXPECT_FALSE(s.game.shown("StoreCanvas/Store"));
        EXPECT_TRUE(s.game.shown("Canvas/LevelPanel"));
        // No mode is chosen again before this check, so the grid must have been rebuilt on return
        // from the store.
        EXPECT_EQ(s.grid_state(), c.grid);
        EXPECT_EQ(s.game.shown("Canvas/LevelPanel/UnlockAllBtn"), !c.bought);
        EXPECT_EQ(s.selection().coinstext->text, c.bought ? "0" : std::to_string(c.coins));
        if (!c.bought)
            continue;
        s.game.relaunch();
        s.game.start("LevelSelection");
        EXPECT_FALSE(s.object("LevelPanel/UnlockAllBtn").active_self())
            << "hidden from the start once everything is open";
    }
}

// One bad name stops the whole grid, not just its own button: button 1 comes before the renamed
// one and still gets no handlers, so there is no half-built grid to press.
TEST(LevelSelection, AButtonNotNamedWithANumberLeavesTheGridUnbuilt) {
    Selection s;
    s.object(std::string(grid) + "7").set_name("seven");
    test::LogWatch log;
    s.mode("CareerBtn");
    EXPECT_TRUE(log.has(eng::log::Level::error, {"seven", "whole number"}));
    EXPECT_TRUE(s.selection().LevelButtons.empty());
    EXPECT_EQ(s.button(1).on_click.listener_count(), 0u);
}

// Level numbers come from a button's place among the active ones. With button 1 off, the button
// named 2 is first in the list and starts level 1.
TEST(LevelSelection, AButtonSwitchedOffIsNoLevelAndTheRestKeepTheirOrder) {
    Selection s({.career = 20});
    s.object(std::string(grid) + "1").set_active(false);
    s.mode("CareerBtn");
    ASSERT_EQ(s.selection().LevelButtons.size(), 19u);
    EXPECT_EQ(s.selection().LevelButtons.front()->game_object().name(), "2");
    ASSERT_TRUE(s.press_level(2));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1) << "position, not name";
}

TEST(LevelSelection, BackAndTheBackKeyReturnToTheMenu) {
    {
        Selection s;
        ASSERT_TRUE(s.game.press("Canvas/ModePanel/BackBtn"));
        s.game.frames(1);
        EXPECT_EQ(s.game.scene(), "MainMenu");
    }
    {
        Selection s;
        eng::Input::current().set_key("Escape", true);
        // The key is held for one frame so the screen can see it; the frame after its release
        // gives the scene change time to arrive.
        s.game.frames(1);
        eng::Input::current().set_key("Escape", false);
        s.game.frames(1);
        EXPECT_EQ(s.game.scene(), "MainMenu");
    }
}

}  // namespace

namespace {

// The first visit begins before an ad has loaded, so it shows none; the step back from the skies
// is then the first chance to offer one.
TEST(LevelSelection, AVisitAndAStepBackToTheModesOfferAnInterstitial) {
    Selection s;
    s.game.seconds(1.5f);  // the networks load
    ASSERT_EQ(s.game.ads().showing(), std::nullopt) << "nothing was loaded at the start";
    ASSERT_TRUE(s.game.press("Canvas/ModePanel/CareerBtn"));
    ASSERT_TRUE(s.game.press("Canvas/SkyPanel/BackBtn"));
    ASSERT_TRUE(s.game.ads().showing());
    EXPECT_EQ(s.game.ads().showing()->kind, eng::AdOverlayKind::Interstitial);
    ASSERT_TRUE(s.game.ads().end_overlay(eng::ShowResult::Skipped));

    // The router keeps 90 s between two interstitials, across scenes.
    s.game.world().register_scene("Elsewhere", 50, [](eng::Scene&) {});
    // Leaving for another scene makes each return a new visit, which is when the screen offers an
    // ad.
    s.game.start("Elsewhere");
    s.game.seconds(1.5f);
    s.game.start("LevelSelection");
    EXPECT_FALSE(s.game.ads().showing()) << "a visit 3 s after the last one";
    s.game.start("Elsewhere");
    // 1.5 + 87 = 88.5 s, still inside the 90 s.
    s.game.seconds(87.0f);
    s.game.start("LevelSelection");
    EXPECT_FALSE(s.game.ads().showing()) << "88.5 s after the last one";
    s.game.start("Elsewhere");
    // 88.5 + 2 = 90.5 s, past the limit. The two refused visits did not restart the count, or this
    // one would be refused too.
    s.game.seconds(2.0f);
    s.game.start("LevelSelection");
    EXPECT_TRUE(s.game.ads().showing()) << "the next visit's start, 90 s on";
}

}  // namespace
