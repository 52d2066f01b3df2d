#include "game/scenes/gameplay_outcome_ui.hpp"

#include <initializer_list>
#include <tuple>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/game_settings.hpp"
#include "game/frontend/zorva_settings.hpp"
#include "game/level/back_key_pause.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/look_sensitivity.hpp"
#include "game/scenes/help_ui.hpp"
#include "game/scenes/settings_ui.hpp"
#include "game/scenes/ui_build.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/unity_ads_controller.hpp"

using eng::GameObject;
using eng::Vector2;
using ui_build::Place;

namespace {

using ui_build::centre;
const Vector2 button_size{360.0f, 100.0f};

// One stored binding of a control: an operation by name or a panel switched on or off.
struct Binding {
    eng::Component* target = nullptr;
    const char* op = nullptr;
    GameObject* panel = nullptr;
    bool show = false;
};

Binding call(eng::Component& target, const char* op) {
    return {&target, op, nullptr, false};
}
Binding set_active(const eng::Ref<GameObject>& panel, bool show) {
    return {nullptr, nullptr, panel.get(), show};
}

class ControlsBuilder {
  public:
    explicit ControlsBuilder(Zorva_GameController& c) : c_(c) {}

    // A button whose click plays the click sound, then runs the bindings in order.
    eng::Button* button(const char* name, GameObject* parent, const char* label, Vector2 position,
                        std::initializer_list<Binding> bindings) {
        eng::Button* b = ui_build::button(name, parent, label, {centre, position, button_size});
        if (eng::AudioSource* click = c_.SFX_Elements.gameplayButtonSFX.get())
            b->on_click.add_listener(eng::persistent_call(*click, "Play"));
        for (const Binding& binding : bindings) {
            if (binding.target)
                b->on_click.add_listener(eng::persistent_call(*binding.target, binding.op));
            else if (binding.panel)
                b->on_click.add_listener(eng::set_active_call(*binding.panel, binding.show));
        }
        return b;
    }

    // The play screen's pause and exit buttons.
    void hud(GameObject* hud) {
        const Game_Dialogues& d = c_.Game_Elements;
        auto* pause = ui_build::icon_button("PauseBtn", hud, "Pause", "",
                                            {{1.0f, 1.0f}, {-80.0f, -140.0f}, {100.0f, 100.0f}});
        if (GameObject* menu = d.PauseMenu.get())
            pause->on_click.add_listener(eng::set_active_call(*menu, true));
        pause->on_click.add_listener(eng::persistent_call(c_, "PauseGame"));
        auto* exit = ui_build::icon_button("ExitBtn", hud, "Close", "",
                                           {{1.0f, 1.0f}, {-200.0f, -140.0f}, {100.0f, 100.0f}});
        if (GameObject* question = d.GameExit.get())
            exit->on_click.add_listener(eng::set_active_call(*question, true));
        exit->on_click.add_listener(eng::persistent_call(c_, "PauseGame"));
        pause_button_ = pause;
    }

    void pause_menu() {
        const Game_Dialogues& d = c_.Game_Elements;
        GameObject* menu = d.PauseMenu.get();
        // Two rows of buttons below the sound switch, the lower still inside the strip the
        // banner leaves.
        resume_button_ = button("ResumeBtn", menu, "RESUME", {-400.0f, -180.0f},
                                {set_active(d.PauseMenu, false), call(c_, "ResumeGame")});
        button("RetryBtn", menu, "RETRY", {0.0f, -180.0f}, {call(c_, "RetryLevel")});
        button("MenuBtn", menu, "MENU", {400.0f, -180.0f}, {call(c_, "MainMenu")});
        button("HelpBtn", menu, "HELP", {0.0f, -285.0f}, {set_active(d.HelpScreen, true)});

        ui_build::text("MusicLabel", menu, "Music", {centre, {-300.0f, 160.0f}, {300.0f, 60.0f}});
        eng::Slider* music =
            ui_build::slider("MusicSlider", menu, {centre, {150.0f, 160.0f}, {500.0f, 40.0f}});
        music->on_value_changed.add_listener(
            eng::ignoring_value<float>(eng::persistent_call(c_, "on_bgVolumeChange")));
        c_.bgMusicSlider = music;
        ui_build::text("EffectsLabel", menu, "Effects",
                       {centre, {-300.0f, 80.0f}, {300.0f, 60.0f}});
        eng::Slider* effects =
            ui_build::slider("EffectsSlider", menu, {centre, {150.0f, 80.0f}, {500.0f, 40.0f}});
        effects->on_value_changed.add_listener(
            eng::ignoring_value<float>(eng::persistent_call(c_, "on_ButtonSFX_VolumeChnge")));
        c_.buttonMusicSlider = effects;
        // Full volume until the pause menu reads the sources' volumes.
        for (eng::Slider* s : {music, effects})
            s->set_value_without_notify(1.0f);
        look_slider(menu);
        settings_menu(menu);
        ui_build::toggle("SoundToggle", menu, "Sound", {centre, {0.0f, -80.0f}, {300.0f, 60.0f}})
            ->on_value_changed.add_listener(eng::dynamic_bool_call(c_, "onAudioToggle"));

        help(d.HelpScreen.get());
        button("CloseBtn", d.HelpScreen.get(), "CLOSE", {0.0f, -300.0f},
               {set_active(d.HelpScreen, false)});
        button("YesBtn", d.GameExit.get(), "YES", {-220.0f, -150.0f}, {call(c_, "MainMenu")});
        button("NoBtn", d.GameExit.get(), "NO", {220.0f, -150.0f},
               {set_active(d.GameExit, false), call(c_, "ResumeGame")});
    }

    void result_screens() {
        const Game_Dialogues& d = c_.Game_Elements;
        GameObject* complete = d.LevelComplete.get();
        for (auto [name, label, y] :
             {std::tuple{"EarnedLabel", "Earned", 80.0f}, std::tuple{"RewardLabel", "Reward", 0.0f},
              std::tuple{"TotalLabel", "Total", -80.0f}})
            ui_build::text(name, complete, label, {centre, {-300.0f, y}, {300.0f, 60.0f}});
        c_.Game_Elements.DoubleRewardBtn = &button("DoubleBtn", complete, "2X COINS",
                                                   {0.0f, -200.0f}, {call(c_, "doubleX_reward")})
                                                ->game_object();
        button("RetryBtn", complete, "RETRY", {-400.0f, -330.0f}, {call(c_, "RetryLevel")});
        button("NextBtn", complete, "NEXT", {0.0f, -330.0f}, {call(c_, "NextLevel")});
        button("MenuBtn", complete, "MENU", {400.0f, -330.0f}, {call(c_, "MainMenu")});

        GameObject* final_screen = d.FinalComplete.get();
        button("RetryBtn", final_screen, "RETRY", {-220.0f, -330.0f}, {call(c_, "RetryLevel")});
        button("MenuBtn", final_screen, "MENU", {220.0f, -330.0f}, {call(c_, "MainMenu")});

        GameObject* failed = d.LevelFailed.get();
        for (auto [name, label, y] : {std::tuple{"RewardLabel", "Reward", -60.0f},
                                      std::tuple{"TotalLabel", "Total", -140.0f}})
            ui_build::text(name, failed, label, {centre, {-300.0f, y}, {300.0f, 60.0f}});
        button("RetryBtn", failed, "RETRY", {-220.0f, -300.0f}, {call(c_, "RetryLevel")});
        button("MenuBtn", failed, "MENU", {220.0f, -300.0f}, {call(c_, "MainMenu")});
    }

    // The menu's help, in a box above the close control: the controls as bound now and the modes.
    void help(GameObject* screen) {
        eng::AudioSource* click = c_.SFX_Elements.gameplayButtonSFX.get();
        if (!click) {
            eng::log::error("GamePlay: no SFX_Elements.gameplayButtonSFX; the help has no table");
            return;
        }
        eng::Image* box = ui_build::image("Box", screen, {0.1f, 0.14f, 0.24f, 1.0f},
                                          {centre, {0.0f, 30.0f}, {1640.0f, 640.0f}});
        build_help_pages(&box->game_object(), *click);
    }

    // The look speed: degrees turned by a drag across half the screen.
    void look_slider(GameObject* menu) {
        ui_build::text("LookLabel", menu, "Look speed", {centre, {-300.0f, 0.0f}, {300.0f, 60.0f}});
        eng::Slider* look =
            ui_build::slider("LookSlider", menu, {centre, {150.0f, 0.0f}, {500.0f, 40.0f}});
        look->set_min_value(LookSensitivity::min_degrees * 4.5f);
        look->set_max_value(LookSensitivity::max_degrees / 2.0f);
        look->set_value_without_notify(LookSensitivity::Saved());
        GameObject* player = GameObject::find_with_tag("Player");
        LookSensitivity* target = player ? player->get_component<LookSensitivity>() : nullptr;
        if (target == nullptr) {
            eng::log::error(
                "GamePlay: no LookSensitivity on the player; the look slider does nothing");
            return;
        }
        look->on_value_changed.add_listener(
            eng::dynamic_float_call(*target, "SetDegreesPerHalfWidth"));
    }

    // The settings screen over the pause menu, opened by its SETTINGS button.
    void settings_menu(GameObject* menu) {
        Zorva_Settings* settings =
            build_settings_screen(&menu->transform().parent()->game_object());
        settings->MusicSources = {c_.SFX_Elements.gamePlayMusic};
        settings->EffectSources = {c_.SFX_Elements.gameplayButtonSFX};
        settings_ = &settings->game_object();
        // The pause menu's sliders show the volumes chosen there.
        eng::Ref<eng::Slider> music = c_.bgMusicSlider, effects = c_.buttonMusicSlider;
        settings->onClosed.add_listener([music, effects] {
            if (eng::Slider* s = music.get())
                s->set_value_without_notify(
                    GameSettings::Instance().get(GameSettings::MusicVolume));
            if (eng::Slider* s = effects.get())
                s->set_value_without_notify(
                    GameSettings::Instance().get(GameSettings::EffectsVolume));
        });
        button("SettingsBtn", menu, "SETTINGS", {400.0f, -285.0f},
               {Binding{nullptr, nullptr, settings_, true}});
    }

    // The device back key works the pause button and the pause menu's resume button.
    void back_key() {
        const Game_Dialogues& d = c_.Game_Elements;
        auto* back = GameObject::create("BackKey")->add_component<BackKeyPause>();
        back->PauseButton = pause_button_;
        back->ResumeButton = resume_button_;
        back->PauseMenu = d.PauseMenu;
        back->Dialogs = {d.GameExit,      d.HelpScreen,    d.LevelComplete, d.LevelFailed,
                         d.FinalComplete, d.LoadingScreen, settings_};
    }

  private:
    Zorva_GameController& c_;
    eng::Button* pause_button_ = nullptr;
    eng::Button* resume_button_ = nullptr;
    GameObject* settings_ = nullptr;  // answers the back key itself while open
};

// Confetti over the trophy while the celebration is up.
void celebration_effects(GameObject* celebration) {
    GameObject* confetti = GameObject::create("Confetti", celebration);
    confetti->transform().set_local_position({0.0f, 6.0f, 6.0f});
    auto* particles = confetti->add_component<eng::ParticleSystem>();
    particles->duration = 7.0f;
    particles->loop = false;
    particles->start_lifetime = 3.0f;
    particles->start_speed = 6.0f;
    particles->start_size = 0.2f;
    particles->start_color = {1.0f, 0.8f, 0.2f, 1.0f};
    particles->gravity_modifier = 0.5f;
    particles->rate_over_time = 40.0f;
    particles->bursts = {{0.0f, 120}, {2.0f, 80}};
    particles->shape_angle = 40.0f;
    particles->material = std::make_shared<eng::Material>("Confetti", "Particles/Unlit");
}

}  // namespace

void build_GamePlay_outcome_ui(Zorva_GameController& c, GameObject* hud) {
    ControlsBuilder controls(c);
    controls.hud(hud);
    controls.pause_menu();
    controls.result_screens();
    controls.back_key();
    if (GameObject* celebration = c.CutScene_Celebration.get())
        celebration_effects(celebration);
    // The first copy of each kept for the run; later copies remove themselves.
    GameObject::create("AdmobAdsController")->add_component<AdmobAdsController>();
    GameObject::create("UnityAdsController")->add_component<UnityAdsController>();
}
