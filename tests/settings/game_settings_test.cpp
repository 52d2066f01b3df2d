// The player's settings in the preferences: each one saved the moment it changes and read back
// by the next start; values of the wrong type or out of range fall back one by one; a damaged
// file keeps what it still holds; bindings saved, reloaded and put back to their defaults.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/render/display.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_settings.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using eng::log::Level;
using S = GameSettings;

// The preferences, settings and input are shared by the whole process, so each test gets a folder
// of its own and loads the settings afresh before and after.
class Settings : public ::testing::Test {
  protected:
    test::TempDir dir;
    eng::World world;
    eng::Input& in = eng::Input::current();
    GameSettings& settings = GameSettings::Instance();

    // The folder must change before the unload and the load: Load then finds no file in the new
    // folder and takes the defaults.
    void SetUp() override {
        eng::set_data_folder(dir.path());
        eng::Prefs::global().unload();
        settings.Load(in);
    }
    // Unloads on both sides of the folder change, so nothing read from this test's folder is still
    // cached when the defaults are loaded.
    void TearDown() override {
        eng::Prefs::global().unload();
        eng::set_data_folder({});
        eng::Prefs::global().unload();
        settings.Load(in);  // defaults again for whatever runs next
    }
    // What a new start of the game reads.
    void restart() {
        // Dropping the cached preferences makes Load go back to the file; a value that was never
        // saved would be lost here.
        eng::Prefs::global().unload();
        settings.Load(in);
    }
    // Replaces the file directly and drops the cache. The settings themselves change only at the
    // next restart().
    void write_prefs(const std::string& json) {
        ASSERT_TRUE(eng::write_text_atomic(dir / "prefs.json", json));
        eng::Prefs::global().unload();
    }
};

// A value in range other than the default.
float other_than_default(const S::Entry& s) {
    // A whole-number setting takes its maximum, or its minimum if the maximum is the default.
    // Others take a point just above the middle: 0.625 for a range of 0 to 1, so a default of 0.5
    // is avoided.
    if (s.whole)
        return s.fallback == s.max ? s.min : s.max;
    return (s.min + s.max) / 2.0f + 0.125f;
}

TEST_F(Settings, EachSettingIsSavedAtOnceAndReadBack) {
    for (const S::Entry& s : S::entries()) {
        const float chosen = other_than_default(s);
        // If the chosen value were the default, reading it back would prove nothing about saving.
        ASSERT_NE(chosen, s.fallback) << s.key;
        settings.Set(s.id, chosen);
    }
    restart();
    for (const S::Entry& s : S::entries()) {
        const float chosen = other_than_default(s);
        EXPECT_FLOAT_EQ(settings.get(s.id), chosen) << s.key;
    }
    // And they are in force after the start: session volumes, text size, input, display.
    EXPECT_FLOAT_EQ(GameManager::Instance().SFX_bgVolume, settings.get(S::MusicVolume));
    EXPECT_FLOAT_EQ(eng::Text::size_scale(), 1.5f);
    EXPECT_FLOAT_EQ(in.touch_drag_factor(), settings.get(S::TouchLookSpeed));
    in.set_axis("Mouse Y", 1.0f);
    EXPECT_EQ(in.get_axis("Mouse Y"), -1.0f) << "inverted";
    // These literals follow from what other_than_default() picks, so a changed range or default in
    // entries() changes them too. Vsync is 1 by default, so it was set to 0 and reads false.
    const eng::DisplayRequest& d = eng::Display::requested();
    EXPECT_EQ(d.mode, eng::WindowMode::borderless);
    EXPECT_EQ(d.width, 7680);
    EXPECT_EQ(d.frame_cap, 240);
    EXPECT_FALSE(d.vsync);
}

TEST_F(Settings, SettingsOutOfRangeOrOfAnotherTypeFallBackOneByOne) {
    // A binding is stored as first key, comma, second key, bar, pad button. One unknown name
    // rejects the whole binding: Jump keeps Space although K is a good key.
    write_prefs(R"({"MusicVolume": {"float": 4.0}, "EffectsVolume": {"float": 0.25},
                    "TextSize": {"int": 7}, "Vsync": {"string": "yes"}, "FrameCap": {"int": 30},
                    "FovOffset": {"int": 5}, "Binding.Jump": {"string": "K,|Nope"},
                    "Binding.Crouch": {"string": "X,|Y"}})");
    // Watches from before the restart, since it is Load that warns.
    test::LogWatch watch;
    restart();
    EXPECT_EQ(settings.get(S::MusicVolume), 1.0f);
    EXPECT_EQ(settings.get(S::EffectsVolume), 0.25f);
    EXPECT_EQ(settings.get(S::TextSize), 0.0f);
    EXPECT_EQ(settings.get(S::Vsync), 1.0f);
    EXPECT_EQ(settings.get(S::FrameCap), 30.0f);
    EXPECT_EQ(settings.get(S::FovOffset), 0.0f) << "an int where a float belongs";
    EXPECT_EQ(in.bindings().keys("Jump")[0], "Space");
    EXPECT_EQ(in.bindings().keys("Crouch")[0], "X");
    for (const char* key : {"MusicVolume", "TextSize", "Vsync", "FovOffset", "Binding.Jump"})
        EXPECT_TRUE(watch.has(Level::warning, {"Settings", key})) << key;
    // The exact count shows that the three good entries, EffectsVolume, FrameCap and
    // Binding.Crouch, load without a warning.
    EXPECT_EQ(watch.count(Level::warning), 5u);
}

TEST_F(Settings, ADamagedFileKeepsItsKnownValuesAndIsReportedOnce) {
    // The text is valid JSON, but two entries have the wrong shape: a string under "int" and an
    // array in place of an object.
    write_prefs(R"({"EffectsVolume": {"float": 0.5}, "InvertY": {"int": 1},
                    "TextSize": {"int": "big"}, "Junk": [1, 2]})");
    test::LogWatch watch;
    restart();
    EXPECT_EQ(settings.get(S::EffectsVolume), 0.5f);
    EXPECT_TRUE(settings.on(S::InvertY));
    EXPECT_EQ(settings.get(S::TextSize), 0.0f);
    EXPECT_TRUE(watch.has(Level::warning, {"damaged", "Junk", "and 1 more"}));
    // The preferences drop the bad TextSize while reading, so to the settings it is simply absent
    // and takes its default quietly.
    EXPECT_FALSE(watch.has(Level::warning, {"Settings"})) << "a dropped entry is not missed";
    // The damaged file is kept under another name, so what was dropped can still be looked at.
    EXPECT_TRUE(eng::file_exists(dir / "prefs.json.bad"));
    // The known values were written back, so the next start reads them without a word.
    test::LogWatch again;
    restart();
    EXPECT_EQ(settings.get(S::EffectsVolume), 0.5f);
    EXPECT_EQ(again.count(Level::warning), 0u);
}

TEST_F(Settings, BindingsAreSavedReloadedAndPutBackToTheirDefaults) {
    eng::InputBindings& b = in.bindings();
    ASSERT_NE(b.find("Jump"), nullptr);
    b.bind_key("Jump", 0, "K");
    // A belongs to Jump by default, so binding it to Fire takes it from Jump.
    b.bind_pad("Fire", "A");
    settings.SaveBindings(in);
    restart();
    EXPECT_EQ(b.keys("Jump")[0], "K");
    EXPECT_EQ(b.pad("Fire"), "A");
    EXPECT_EQ(b.pad("Jump"), "") << "the conflict's unbinding is kept too";
    // Presses the reloaded key to show that the input itself follows the binding, not just the
    // table.
    in.set_key("K", true);
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(in.get_button_down("Jump"));

    settings.ResetBindings(in);
    restart();
    for (const eng::InputAction& a : b.actions())
        EXPECT_TRUE(b.is_default(a.id)) << a.id;
    // A reset removes the saved entry instead of writing the default into it, so the next start
    // uses the built-in binding.
    EXPECT_FALSE(eng::Prefs::global().has_key("Binding.Jump"));
}

TEST_F(Settings, ValuesAreClampedAndHoldOrToggleIsApplied) {
    settings.Set(S::MusicVolume, 3.0f);
    EXPECT_EQ(settings.get(S::MusicVolume), 1.0f);
    // The frame cap is a whole number, so 59.6 is rounded to 60.
    settings.Set(S::FrameCap, 59.6f);
    EXPECT_EQ(settings.get(S::FrameCap), 60.0f);
    // NaN compares false with both bounds, so a plain clamp would let it through.
    settings.Set(S::EffectsVolume, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(settings.get(S::EffectsVolume), 1.0f);

    // The key goes down for one frame and up for the next. Held mode would read false after the
    // release; toggle mode stays on.
    settings.Set(S::ToggleCrouch, 1.0f);
    in.set_key("C", true);
    world.frame(1.0 / 60.0);
    in.set_key("C", false);
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(in.get_button("Crouch")) << "toggled on by one press";
    settings.Set(S::ToggleCrouch, 0.0f);
    // Back in hold mode the toggle must not linger: the key is up, so the button reads false after
    // one frame.
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(in.get_button("Crouch"));
}

}  // namespace
