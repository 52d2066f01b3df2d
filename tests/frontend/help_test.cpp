// The menu's help: its controls table is written from the game's actions and the bindings in
// force, so every action is in it, and a rebinding shows the next time the help opens.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/content/help_rows.hpp"
#include "game/core/game_actions.hpp"
#include "tests/frontend/frontend_fixture.hpp"

namespace {

// A cell's path is this prefix, then the column, then the row's index, as in
// "Canvas/HelpScreen/Box/ControlsPage/Keys0" for the first row.
constexpr const char* page = "Canvas/HelpScreen/Box/ControlsPage/";

TEST(Help, EveryActionOfTheGameHasExactlyOneRow) {
    std::map<std::string, int> rows_of;
    for (const HelpRow& row : load_help_rows())
        for (const std::string& id : row.actions)
            ++rows_of[id];
    // Looking up an action that no row lists inserts it with a count of 0, so a missing action
    // fails here as 0 against 1, and a repeated one as 2.
    for (const eng::InputAction& a : game_input_actions())
        EXPECT_EQ(rows_of[a.id], 1) << a.id;
    // Once each action has its count of 1, a larger map can only mean that a row lists an id the
    // game does not define.
    EXPECT_EQ(rows_of.size(), game_input_actions().size()) << "no row names a missing action";
}

TEST(Help, TheTableShowsTheBindingsInForceEachTimeItOpens) {
    test::FrontEnd game;
    game.start("MainMenu");
    const std::vector<HelpRow> rows = load_help_rows();
    // Finds the index of the first row that lists the action. Rows are searched by action id, so
    // the cases below hold when the table is reordered.
    const auto row_of = [&](const char* action) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const std::string& id : rows[i].actions)
                if (id == action)
                    return std::to_string(i);
        ADD_FAILURE() << action;
        return std::string();
    };
    const auto cell = [&](const char* kind, const char* action) {
        return game.find(std::string(page) + kind + row_of(action))
            ->get_component<eng::Text>()
            ->text;
    };
    struct Case {
        const char* action;
        const char* keys;
        const char* pad;
    };
    // A row may cover several actions, and its cell then describes them together: MoveForward's
    // row reads "W A S D".
    const Case defaults[] = {
        {"MoveForward", "W A S D", "Left stick"},
        {"Stomp", "G", "L Stick"},
        {"LookLeft", "Drag the mouse", "Right stick"},
        {"Jump", "Space", "A"},
        {"Fire", "J, Left click", "RT"},
        {"Aim", "F", "Y"},
        {"Pause", "P", "Start"},
    };
    ASSERT_TRUE(game.press("Canvas/Buttons/HelpBtn"));
    game.frames(1);
    for (const Case& c : defaults) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(cell("Keys", c.action), c.keys);
        EXPECT_EQ(cell("Pad", c.action), c.pad);
    }
    ASSERT_TRUE(game.press("Canvas/HelpScreen/Box/CloseBtn"));

    // Rebound on the settings screen: the help follows.
    eng::InputBindings& bindings = eng::Input::current().bindings();
    // The new key and pad button take the place of the old ones, so the cells are expected to read
    // "K" and "X" alone, without "Space" or "RT".
    bindings.bind_key("Jump", 0, "K");
    bindings.bind_pad("Fire", "X");
    ASSERT_TRUE(game.press("Canvas/Buttons/HelpBtn"));
    game.frames(1);
    EXPECT_EQ(cell("Keys", "Jump"), "K");
    EXPECT_EQ(cell("Pad", "Fire"), "X");
    // Puts the default bindings back, so the two changes do not last beyond these checks.
    bindings.reset_to_defaults();
}

TEST(Help, TheModesTabShowsTheModesAndTheControlsTabTheTable) {
    test::FrontEnd game;
    game.start("MainMenu");
    ASSERT_TRUE(game.press("Canvas/Buttons/HelpBtn"));
    // No tab has been pressed yet, so this also fixes the controls page as the one the help opens
    // on.
    EXPECT_TRUE(game.shown("Canvas/HelpScreen/Box/ControlsPage"));
    EXPECT_FALSE(game.shown("Canvas/HelpScreen/Box/ModesPage"));
    ASSERT_TRUE(game.press("Canvas/HelpScreen/Box/ModesTab"));
    EXPECT_FALSE(game.shown("Canvas/HelpScreen/Box/ControlsPage"));
    EXPECT_TRUE(game.shown("Canvas/HelpScreen/Box/ModesPage"));
    ASSERT_TRUE(game.press("Canvas/HelpScreen/Box/ControlsTab"));
    EXPECT_TRUE(game.shown("Canvas/HelpScreen/Box/ControlsPage"));
}

}  // namespace
