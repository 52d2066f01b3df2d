// The settings screen's controller and layout, headless: a capture binds the next key and tells
// which action lost it, reset puts the defaults back, and larger text gives fewer, taller rows
// that stay inside the card.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_settings.hpp"
#include "game/frontend/zorva_settings.hpp"
#include "game/scenes/settings_ui.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using S = GameSettings;

// Builds the real screen on a bare canvas in a world of its own, with the settings and bindings
// loaded from an empty folder, so the tests start from the defaults.
class SettingsScreen : public ::testing::Test {
  protected:
    test::TempDir dir;
    eng::World world;
    eng::Input& in = eng::Input::current();
    Zorva_Settings* screen = nullptr;

    void SetUp() override {
        eng::set_data_folder(dir.path());
        eng::Prefs::global().unload();
        // Loaded before the screen is built, so that the screen starts from this test's values and
        // not from those of an earlier test.
        S::Instance().Load(in);
        eng::GameObject* canvas = eng::create_ui_object("Canvas");
        canvas->add_component<eng::Canvas>();
        screen = build_settings_screen(canvas);
        screen->game_object().set_active(true);
        frame();
    }
    void TearDown() override {
        eng::Prefs::global().unload();
        eng::set_data_folder({});
        eng::Prefs::global().unload();
        S::Instance().Load(in);
    }
    void frame() { world.frame(1.0 / 60.0); }
    // The release gets a frame of its own, so a second tap of the same key counts as a new press.
    void tap(const char* key) {
        in.set_key(key, true);
        frame();
        in.set_key(key, false);
        frame();
    }
    // A path that is not found gives a rectangle of zeros.
    eng::Rect rect_of(const std::string& path) {
        eng::GameObject* obj = eng::GameObject::find(path);
        return obj ? obj->get_component<eng::RectTransform>()->screen_rect() : eng::Rect{};
    }
};

TEST_F(SettingsScreen, ACaptureTakesTheKeyFromTheActionThatHeldItAndResetPutsItBack) {
    screen->ShowControls();
    // The slots of an action are 0 and 1 for its keys and 2 for its pad button, so this captures
    // Jump's second key.
    screen->BeginCapture("Jump", 1);
    EXPECT_TRUE(screen->capturing("Jump", 1));
    // J is Fire's first key by default, so the capture has to take it away from Fire.
    tap("J");
    EXPECT_FALSE(screen->capturing("Jump", 1));
    EXPECT_EQ(screen->notice(), "Jump is now on J, taken from Fire");
    EXPECT_EQ(in.bindings().keys("Jump")[1], "J");
    EXPECT_EQ(in.bindings().keys("Fire")[0], "");
    // Saved without a separate call: the first key is empty, the second is still Mouse0, and the
    // pad button follows the bar.
    EXPECT_EQ(eng::Prefs::global().get_string("Binding.Fire"), ",Mouse0|RightTrigger");

    // The back key cancels a capture and binds nothing; pressed again it closes the screen.
    screen->BeginCapture("Crouch", 2);
    tap("Escape");
    EXPECT_EQ(in.bindings().pad("Crouch"), "B");
    EXPECT_TRUE(screen->game_object().active_self());

    screen->ResetControls();
    EXPECT_TRUE(in.bindings().is_default("Jump"));
    EXPECT_TRUE(in.bindings().is_default("Fire"));
    // No saved entry means the default applies.
    EXPECT_FALSE(eng::Prefs::global().has_key("Binding.Fire"));
    tap("Escape");
    EXPECT_FALSE(screen->game_object().active_self());
}

TEST_F(SettingsScreen, LargerTextGivesFewerRowsAPageAllInsideTheCard) {
    screen->ShowControls();
    const int normal = screen->rows_shown();
    S::Instance().Set(S::TextSize, 2.0f);
    // The setting alone does not rebuild the rows: Refresh() fits them to the new text size, and
    // the frame lets the layout settle before anything is measured.
    screen->Refresh();
    frame();
    const int largest = screen->rows_shown();
    EXPECT_LT(largest, normal);
    EXPECT_GE(largest, 3);
    const eng::Rect card = rect_of("Canvas/SettingsMenu/Card");
    // Page through every row: each one lies inside the card, above the bottom bar.
    const float bar_top = rect_of("Canvas/SettingsMenu/Card/BackBtn").max().y;
    int seen = 0;
    // The limit of 20 pages ends the loop even if NextRows() stops moving on; seen then differs
    // from the total, or a row fails its check.
    for (int page = 0; page < 20 && seen < static_cast<int>(screen->rows().size()); ++page) {
        for (int i = 0; i < screen->rows_shown(); ++i) {
            const SettingRow& row = screen->rows()[screen->first_row() + i];
            const eng::Rect r = rect_of("Canvas/SettingsMenu/Card/Rows/" + row.name);
            EXPECT_GE(r.x, card.x) << row.name;
            EXPECT_LE(r.max().x, card.max().x) << row.name;
            EXPECT_GT(r.y, bar_top) << row.name;
            EXPECT_LE(r.max().y, card.max().y) << row.name;
            ++seen;
        }
        screen->NextRows();
        frame();
    }
    // A page that repeated rows of the one before would push the count past the total, and one cut
    // short would leave it below.
    EXPECT_EQ(seen, static_cast<int>(screen->rows().size()));
}

}  // namespace
