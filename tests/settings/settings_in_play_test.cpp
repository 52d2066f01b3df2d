// The settings screen over the pause menu of the gameplay scene: the music volume chosen there
// is the pause menu slider's, the music's and the session's, and is saved.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_settings.hpp"
#include "game/frontend/zorva_settings.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/temp_dir.hpp"

TEST(SettingsInPlay, TheMusicVolumeIsThePauseSlidersAndIsSaved) {
    test::TempDir dir;
    eng::set_data_folder(dir.path());
    eng::Prefs::global().unload();
    test::FreshGame game;
    game.start_gameplay();
    Zorva_GameController& c = game.controller();
    eng::Transform* hidden = eng::GameObject::find("Canvas")->transform().find("SettingsMenu");
    ASSERT_NE(hidden, nullptr);
    eng::GameObject* screen = &hidden->game_object();
    c.PauseGame();
    screen->set_active(true);
    game.frames(1);
    auto* slider = eng::GameObject::find("Canvas/SettingsMenu/Card/Rows/MusicVolume/Slider")
                       ->get_component<eng::Slider>();
    slider->set_value(0.3f);
    screen->get_component<Zorva_Settings>()->Back();
    game.frames(1);
    EXPECT_FLOAT_EQ(c.bgMusicSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(c.SFX_Elements.gamePlayMusic->volume(), 0.3f);
    EXPECT_FLOAT_EQ(GameManager::Instance().SFX_bgVolume, 0.3f);
    eng::Prefs::global().unload();
    EXPECT_FLOAT_EQ(eng::Prefs::global().get_float("MusicVolume"), 0.3f);

    // And the other way: the pause slider's choice is the setting.
    c.bgMusicSlider->set_value(0.6f);
    EXPECT_FLOAT_EQ(GameSettings::Instance().get(GameSettings::MusicVolume), 0.6f);
    GameSettings::Instance().Set(GameSettings::MusicVolume, 1.0f);
    eng::Prefs::global().unload();
    eng::set_data_folder({});
}
