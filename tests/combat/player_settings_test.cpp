// The player's settings in the fight: the colour-blind-safe crosshair (orange and a shape of
// its own on an enemy, sky blue and the plain shape elsewhere) and aiming held or toggled.
#include <gtest/gtest.h>

#include "engine/addons/mouse_look.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/ui/image.hpp"
#include "game/core/game_settings.hpp"
#include "tests/combat/combat_game.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(CrosshairPalette, ColourBlindSafeColoursAndAShapeOfItsOwnOnAnEnemy) {
    test::TempDir dir;  // the setting is saved here
    eng::set_data_folder(dir.path());
    eng::Prefs::global().unload();
    test::CombatGame g;
    g.enemy({0.75f, 0.0f, -45.0f});
    eng::Image* cross = g.pc->crossHair->get_component<eng::Image>();
    ASSERT_TRUE(g.pc->crossHairFree && g.pc->crossHairOnEnemy);
    GameSettings::Instance().Set(GameSettings::ColourBlindPalette, 1.0f);
    g.pc->GroundShootingMode();
    g.frames(2);
    EXPECT_EQ(cross->color, g.pc->SafeEnemy);
    EXPECT_EQ(cross->sprite, g.pc->crossHairOnEnemy);

    // The sky: nothing aimed at.
    g.pc->mainCam->set_rotation(eng::euler(-60.0f, 0.0f, 0.0f));
    g.pc->mainCam->game_object().get_component<eng::MouseLook>()->reset();
    g.frames(2);
    EXPECT_EQ(cross->color, g.pc->SafeFree);
    EXPECT_EQ(cross->sprite, g.pc->crossHairFree);

    GameSettings::Instance().Set(GameSettings::ColourBlindPalette, 0.0f);
    g.frames(1);
    EXPECT_EQ(cross->color, g.pc->Green);
    EXPECT_EQ(cross->sprite, g.pc->crossHairFree);
    eng::Prefs::global().unload();
    eng::set_data_folder({});
}

}  // namespace

namespace {

// Aiming with the aim key: toggled by each press (the default), or held while the key is down.
TEST(AimSetting, HeldAimEndsWhenTheKeyIsLetGoAndToggledAimStays) {
    test::TempDir dir;
    eng::set_data_folder(dir.path());
    eng::Prefs::global().unload();
    test::CombatGame g;
    auto press = [&](bool down) {
        g.input().set_button("Aim", down);
        g.frames(2);
    };
    for (const bool toggled : {true, false}) {
        SCOPED_TRACE(toggled ? "toggled" : "held");
        GameSettings::Instance().Set(GameSettings::ToggleAim, toggled ? 1.0f : 0.0f);
        press(true);
        EXPECT_TRUE(g.pc->shootingMode);
        press(false);
        EXPECT_EQ(g.pc->shootingMode, toggled);
        if (toggled) {
            press(true);
            press(false);
            EXPECT_FALSE(g.pc->shootingMode) << "a second press leaves aim mode";
        }
    }
    GameSettings::Instance().Set(GameSettings::ToggleAim, 1.0f);
    eng::Prefs::global().unload();
    eng::set_data_folder({});
}

}  // namespace
