/*
 * Builds the cards and controls that lie over play, stores them in the controller's Game_Elements,
 * and ties their buttons to controller operations or to showing and hiding panels. One
 * ControlsBuilder does the work and carries the pause button, the resume button and the settings
 * screen from one step to the next. The screens must be made first, because a binding looks up its
 * panel when the button is built. ScreensOverPlay then receives the list of screens, and a second
 * pass, run once the rest of the scene exists, reorders the canvas and records the layers to hide.
 */
#include "game/scenes/gameplay_outcome_ui.hpp"

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "engine/addons/minimap.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/content/hud_icons.hpp"
#include "game/core/game_names.hpp"
#include "game/core/game_settings.hpp"
#include "game/frontend/zorva_settings.hpp"
#include "game/level/back_key_pause.hpp"
#include "game/level/screens_over_play.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/look_sensitivity.hpp"
#include "game/scenes/frontend_ui.hpp"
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
// Used for every button made through ControlsBuilder::button(). The button positions on the cards
// are worked out from the width of 340, so a change here means moving them too.
const Vector2 button_size{340.0f, 96.0f};
const eng::Color grey{0.2f, 0.23f, 0.3f, 0.92f};
const eng::Color failed_red{0.95f, 0.36f, 0.3f, 1.0f};

// One stored binding of a control: an operation by name or a panel switched on or off.
struct Binding {
    // When this is set the binding is an operation, and the panel is ignored.
    eng::Component* target = nullptr;
    const char* op = nullptr;
    // Looked at only when target is null. With both null, the binding adds no listener.
    GameObject* panel = nullptr;
    bool show = false;
};

Binding call(eng::Component& target, const char* op) {
    return {&target, op, nullptr, false};
}
// Reads the panel out of the Ref now, not at the click, so the panel must already exist. An empty
// Ref gives a binding that button() skips without a message.
Binding set_active(const eng::Ref<GameObject>& panel, bool show) {
    return {nullptr, nullptr, panel.get(), show};
}

// A screen over play as a card in the menus' style, hidden at start; returns the screen, whose
// children are laid out from the card's centre (the card is centred in it). `accent` colours the
// title and its rule.
GameObject* card_screen(const char* name, GameObject* canvas, const char* title, Vector2 size,
                        eng::Color accent = frontend_ui::gold) {
    // dialog() gives back the card, while callers need the screen around it, which is the card's
    // parent. Title and rule are looked up by name, and one that is not found simply keeps its
    // colour.
    GameObject* box = frontend_ui::dialog(name, canvas, title, size);
    for (const char* part : {"Title", "Rule"})
        if (eng::Transform* t = box->transform().find(part))
            if (auto* g = t->game_object().get_component<eng::Graphic>())
                g->color = accent;
    return &box->transform().parent()->game_object();
}

// A row of the result cards: the label on the left, the amount with its coin mark on the right.
eng::Text* coin_row(GameObject* screen, const char* label_name, const char* label,
                    const char* value_name, float y, bool strong = false) {
    // The caption covers -420 to 100, the coin is centred at 160 and the amount ends at 420, so
    // the row is even about the card's middle and amounts of different lengths line up on the
    // right.
    eng::Text* caption = ui_build::text(label_name, screen, label,
                                        {centre, {-160.0f, y}, {520.0f, 64.0f}}, strong ? 44 : 38);
    caption->alignment = eng::TextAnchor::middle_left;
    caption->font_style = strong ? eng::FontStyle::bold : eng::FontStyle::normal;
    eng::Image* coin = ui_build::image(std::string(value_name) + "Coin", screen, frontend_ui::gold,
                                       {centre, {160.0f, y}, {48.0f, 48.0f}});
    coin->sprite = hud_icons::get("Coin");
    coin->raycast_target = false;
    // Shows 0 until a value is written through the returned pointer.
    eng::Text* amount = ui_build::text(value_name, screen, "0",
                                       {centre, {300.0f, y}, {240.0f, 64.0f}}, strong ? 48 : 40);
    amount->alignment = eng::TextAnchor::middle_right;
    amount->font_style = eng::FontStyle::bold;
    amount->color = strong ? frontend_ui::gold : eng::colors::white;
    return amount;
}

// Builds the screens in steps for one controller and canvas. Call screens() first, since the other
// steps read the panels it stores; hud() and pause_menu() must both come before back_key(), which
// needs their buttons, and pause_menu() also makes the settings screen. The builder lives only as
// long as the function that uses it, so a listener must not capture it.
class ControlsBuilder {
  public:
    ControlsBuilder(Zorva_GameController& c, GameObject* canvas) : c_(c), canvas_(canvas) {}

    // A button whose click plays the click sound, then runs the bindings in order.
    eng::Button* button(const char* name, GameObject* parent, const char* label, Vector2 position,
                        std::initializer_list<Binding> bindings, eng::Color color = grey) {
        eng::Button* b =
            frontend_ui::button(name, parent, label, {centre, position, button_size}, color);
        // Without a click source the button is silent but still works, as the bindings are added
        // either way.
        if (eng::AudioSource* click = c_.SFX_Elements.gameplayButtonSFX.get())
            b->on_click.add_listener(eng::persistent_call(*click, actions::Play));
        // A target wins over a panel. RESUME, for example, plays the click, hides the pause menu
        // and then calls ResumeGame.
        for (const Binding& binding : bindings) {
            if (binding.target)
                b->on_click.add_listener(eng::persistent_call(*binding.target, binding.op));
            else if (binding.panel)
                b->on_click.add_listener(eng::set_active_call(*binding.panel, binding.show));
        }
        return b;
    }

    // The screens over play, in the order they cover one another.
    void screens() {
        // A reference to the controller's own struct, so each assignment fills it directly. Even
        // the help panel is made here, though its content comes later in pause_menu(), because the
        // HELP button needs it as a target.
        Game_Dialogues& d = c_.Game_Elements;
        d.LevelComplete =
            card_screen("LevelComplete", canvas_, "LEVEL COMPLETE", {1240.0f, 760.0f});
        d.FinalComplete =
            card_screen("FinalComplete", canvas_, "ALL LEVELS COMPLETE", {1100.0f, 560.0f});
        d.LevelFailed =
            card_screen("LevelFailed", canvas_, "LEVEL FAILED", {1100.0f, 640.0f}, failed_red);
        d.GameExit = card_screen("GameExit", canvas_, "LEAVE THE LEVEL?", {960.0f, 500.0f});
        d.PauseMenu = card_screen("PauseMenu", canvas_, "PAUSED", {1240.0f, 820.0f});
        d.HelpScreen = ui_build::panel("HelpScreen", canvas_, false);
        ui_build::backdrop(d.HelpScreen.get());
        // Up for the frame in which the next scene is built.
        GameObject* loading = ui_build::panel("LoadingScreen", canvas_, false);
        ui_build::image("Backdrop", loading, frontend_ui::night, {});
        eng::Text* caption =
            ui_build::text("Loading", loading, "LOADING", {centre, {}, {900.0f, 120.0f}}, 80);
        caption->font_style = eng::FontStyle::bold;
        caption->color = frontend_ui::gold;
        d.LoadingScreen = loading;
    }

    // The play screen's pause and exit buttons.
    void hud(GameObject* hud) {
        const Game_Dialogues& d = c_.Game_Elements;
        // Both buttons hang from the top right corner: exit covers -250 to -150 and pause -130 to
        // -30, which leaves 20 between them.
        auto* pause = ui_build::icon_button("PauseBtn", hud, "Pause", "",
                                            {{1.0f, 1.0f}, {-80.0f, -140.0f}, {100.0f, 100.0f}});
        // The menu is shown first and the game paused after. If there is no menu, the button still
        // pauses.
        if (GameObject* menu = d.PauseMenu.get())
            pause->on_click.add_listener(eng::set_active_call(*menu, true));
        pause->on_click.add_listener(eng::persistent_call(c_, actions::PauseGame));
        auto* exit = ui_build::icon_button("ExitBtn", hud, "Close", "",
                                           {{1.0f, 1.0f}, {-200.0f, -140.0f}, {100.0f, 100.0f}});
        // This click only raises the question and pauses; leaving is up to the LEAVE button on
        // that card.
        if (GameObject* question = d.GameExit.get())
            exit->on_click.add_listener(eng::set_active_call(*question, true));
        exit->on_click.add_listener(eng::persistent_call(c_, actions::PauseGame));
        // Kept for back_key(), which hands it to the back key's component.
        pause_button_ = pause;
    }

    // Fills the pause menu, the help screen and the leave question. The slider rows must come
    // before settings_menu(), which copies the two slider references they store in the controller.
    void pause_menu() {
        const Game_Dialogues& d = c_.Game_Elements;
        GameObject* menu = d.PauseMenu.get();
        // The last argument is the controller's own field, filled by slider_row(), so the loop
        // below can use both sliders without a null check.
        slider_row(menu, "Music", 210.0f, actions::on_bgVolumeChange, c_.bgMusicSlider);
        slider_row(menu, "Effects", 130.0f, actions::on_ButtonSFX_VolumeChnge,
                   c_.buttonMusicSlider);
        // Full volume until the pause menu reads the sources' volumes.
        for (eng::Slider* s : {c_.bgMusicSlider.get(), c_.buttonMusicSlider.get()})
            s->set_value_without_notify(1.0f);
        look_slider(menu);
        ui_build::toggle("SoundToggle", menu, "Sound", {centre, {0.0f, -35.0f}, {300.0f, 60.0f}})
            ->on_value_changed.add_listener(eng::dynamic_bool_call(c_, actions::onAudioToggle));
        // Three buttons over two, each row centred on the card.
        resume_button_ = button("ResumeBtn", menu, "RESUME", {-380.0f, -165.0f},
                                {set_active(d.PauseMenu, false), call(c_, actions::ResumeGame)},
                                frontend_ui::play_green);
        // Centres 380 apart with buttons 340 wide leave gaps of 40. In the lower row HELP sits at
        // -190 and SETTINGS, added by settings_menu(), at 190, which is 380 apart again.
        button("RetryBtn", menu, "RETRY", {0.0f, -165.0f}, {call(c_, actions::RetryLevel)});
        button("MenuBtn", menu, "MENU", {380.0f, -165.0f}, {call(c_, actions::MainMenu)});
        // Opens help without closing the pause menu, so CLOSE only has to hide help to bring the
        // player back to it.
        button("HelpBtn", menu, "HELP", {-190.0f, -290.0f}, {set_active(d.HelpScreen, true)});
        settings_menu(menu);

        // Runs before CLOSE is added, so that the button is the later child and draws over the
        // box: the box reaches down to 30 - 320 = -290, while the button's top is at -300 + 48 =
        // -252.
        help(d.HelpScreen.get());
        button("CloseBtn", d.HelpScreen.get(), "CLOSE", {0.0f, -300.0f},
               {set_active(d.HelpScreen, false)});

        GameObject* leave = d.GameExit.get();
        ui_build::text("Question", leave, "What you did in this level is lost.",
                       {centre, {0.0f, 40.0f}, {860.0f, 80.0f}}, 36);
        button("YesBtn", leave, "LEAVE", {-200.0f, -130.0f}, {call(c_, actions::MainMenu)},
               frontend_ui::warning_red);
        // The exit button paused the game when it raised this question, so STAY has to resume play
        // as well as hide the card.
        button("NoBtn", leave, "STAY", {200.0f, -130.0f},
               {set_active(d.GameExit, false), call(c_, actions::ResumeGame)},
               frontend_ui::play_green);
    }

    // Fills the three end cards and stores in Game_Elements the texts and objects that change from
    // one result to the next. Each card has one green button as the main way on: NEXT after a win,
    // MENU when all levels are done, RETRY after a loss.
    void result_screens() {
        Game_Dialogues& d = c_.Game_Elements;
        GameObject* complete = d.LevelComplete.get();
        // Earned and bonus add up to what the balance gained; 2X COINS doubles the earned.
        d.EarnedCoins = coin_row(complete, "EarnedLabel", "Earned", "EarnedCoins", 190.0f);
        d.BonusText =
            coin_row(complete, "BonusLabel", "Bonus: coins picked up", "BonusText", 110.0f);
        ui_build::image("Line", complete, {1.0f, 1.0f, 1.0f, 0.25f},
                        {centre, {0.0f, 62.0f}, {880.0f, 3.0f}})
            ->raycast_target = false;
        d.TotalRewardText =
            coin_row(complete, "TotalLabel", "Balance", "TotalRewardText", 10.0f, true);
        // Set with the earned amount; the card shows that figure once.
        d.RewardText = ui_build::text("RewardText", complete, "0", {centre, {}, {200.0f, 60.0f}});
        // Hidden and not left out, so the controller's RewardText field still refers to a real
        // text.
        d.RewardText->game_object().set_active(false);
        // The arrow binds before the ampersand, so this is the address of the button's GameObject
        // and not of the Button. The field can therefore switch the whole control on or off.
        d.DoubleRewardBtn =
            &button("DoubleBtn", complete, "2X COINS", {0.0f, -110.0f},
                    {call(c_, actions::doubleX_reward)}, {0.72f, 0.5f, 0.08f, 0.95f})
                 ->game_object();
        button("RetryBtn", complete, "RETRY", {-380.0f, -245.0f}, {call(c_, actions::RetryLevel)});
        button("NextBtn", complete, "NEXT", {0.0f, -245.0f}, {call(c_, actions::NextLevel)},
               frontend_ui::play_green);
        button("MenuBtn", complete, "MENU", {380.0f, -245.0f}, {call(c_, actions::MainMenu)});

        GameObject* final_screen = d.FinalComplete.get();
        ui_build::text("Message", final_screen, "Every level is done. Well played!",
                       {centre, {0.0f, 40.0f}, {900.0f, 80.0f}}, 40);
        button("RetryBtn", final_screen, "RETRY", {-200.0f, -150.0f},
               {call(c_, actions::RetryLevel)});
        button("MenuBtn", final_screen, "MENU", {200.0f, -150.0f}, {call(c_, actions::MainMenu)},
               frontend_ui::play_green);

        GameObject* failed = d.LevelFailed.get();
        // Logo and text are anchored to opposite ends of this row, 900 wide. The logo covers 15 to
        // 165 from the left and the text the last 680, from 220 on, so 55 stays free between them.
        d.ReasonObject = ui_build::panel("ReasonObject", failed, false,
                                         {centre, {0.0f, 95.0f}, {900.0f, 170.0f}});
        d.GameOverLogo = ui_build::image("GameOverLogo", d.ReasonObject.get(), eng::colors::white,
                                         {{0.0f, 0.5f}, {90.0f, 0.0f}, {150.0f, 150.0f}});
        d.GameOverText = ui_build::text("GameOverText", d.ReasonObject.get(), "",
                                        {{1.0f, 0.5f}, {-340.0f, 0.0f}, {680.0f, 160.0f}}, 44);
        d.GameOverText->font_style = eng::FontStyle::bold;
        // A lost level pays nothing: no reward row, only the balance kept.
        d.FailRewardText =
            ui_build::text("FailRewardText", failed, "00", {centre, {}, {200.0f, 60.0f}});
        // Like RewardText, it keeps its field filled without being shown.
        d.FailRewardText->game_object().set_active(false);
        d.FailTotalRewardText =
            coin_row(failed, "TotalLabel", "Balance", "FailTotalRewardText", -50.0f, true);
        button("RetryBtn", failed, "RETRY", {-200.0f, -200.0f}, {call(c_, actions::RetryLevel)},
               frontend_ui::play_green);
        button("MenuBtn", failed, "MENU", {200.0f, -200.0f}, {call(c_, actions::MainMenu)});
    }

    // The menu's help, in a box above the close control: the controls as bound now and the modes.
    void help(GameObject* screen) {
        // The help pages are built with a click source. Without one the screen has just its
        // backdrop and the CLOSE button, which pause_menu() adds after this returns, so the player
        // can still get out.
        eng::AudioSource* click = c_.SFX_Elements.gameplayButtonSFX.get();
        if (!click) {
            eng::log::error("GamePlay: no SFX_Elements.gameplayButtonSFX; the help has no table");
            return;
        }
        eng::Image* box = ui_build::image("Box", screen, frontend_ui::panel_blue,
                                          {centre, {0.0f, 30.0f}, {1640.0f, 640.0f}});
        build_help_pages(&box->game_object(), *click);
    }

    // A volume slider with its label, calling `op` on each change.
    void slider_row(GameObject* menu, const char* label, float y, const char* op,
                    eng::Ref<eng::Slider>& field) {
        // Object names are made from the label: "Music" gives MusicLabel and MusicSlider.
        ui_build::text(std::string(label) + "Label", menu, label,
                       {centre, {-330.0f, y}, {300.0f, 60.0f}});
        eng::Slider* s = ui_build::slider(std::string(label) + "Slider", menu,
                                          {centre, {150.0f, y}, {560.0f, 40.0f}});
        // The slider's number is dropped, so the operation is called without it; the controller
        // can reach the current value through the field stored below.
        s->on_value_changed.add_listener(eng::ignoring_value<float>(eng::persistent_call(c_, op)));
        field = s;
    }

    // The look speed: degrees turned by a drag across half the screen.
    void look_slider(GameObject* menu) {
        ui_build::text("LookLabel", menu, "Look speed",
                       {centre, {-330.0f, 50.0f}, {300.0f, 60.0f}});
        eng::Slider* look =
            ui_build::slider("LookSlider", menu, {centre, {150.0f, 50.0f}, {560.0f, 40.0f}});
        look->set_min_value(LookSensitivity::min_degrees * 4.5f);
        look->set_max_value(LookSensitivity::max_degrees / 2.0f);
        // Set without notifying, as this only shows the saved speed and is not a change by the
        // player.
        look->set_value_without_notify(LookSensitivity::Saved());
        // The player must already be in the scene, tagged "Player" and carrying a LookSensitivity,
        // when the menu is built. The lookup happens once, so a player added later is not picked
        // up.
        GameObject* player = GameObject::find_with_tag("Player");
        LookSensitivity* target = player ? player->get_component<LookSensitivity>() : nullptr;
        if (target == nullptr) {
            eng::log::error(
                "GamePlay: no LookSensitivity on the player; the look slider does nothing");
            return;
        }
        // Here the slider's value is passed along with the call, unlike in the volume rows.
        look->on_value_changed.add_listener(
            eng::dynamic_float_call(*target, actions::SetDegreesPerHalfWidth));
    }

    // The settings screen over the pause menu, opened by its SETTINGS button.
    void settings_menu(GameObject* menu) {
        // Built on the canvas and not inside the pause menu, so it is a screen of its own and can
        // join the others in the ScreensOverPlay list.
        Zorva_Settings* settings = build_settings_screen(canvas_);
        settings->MusicSources = {c_.SFX_Elements.gamePlayMusic};
        settings->EffectSources = {c_.SFX_Elements.gameplayButtonSFX};
        // Read later by back_key() and through settings(), so both must come after pause_menu().
        settings_ = &settings->game_object();
        // The pause menu's sliders show the volumes chosen there.
        eng::Ref<eng::Slider> music = c_.bgMusicSlider, effects = c_.buttonMusicSlider;
        // Captures copies of the two Refs and not the builder, which is gone by the time the
        // player closes the screen. Each slider is looked up again on closing, as it may no longer
        // exist, and is set without notifying, so the controller's volume operations are not
        // called from here.
        settings->onClosed.add_listener([music, effects] {
            if (eng::Slider* s = music.get())
                s->set_value_without_notify(
                    GameSettings::Instance().get(GameSettings::MusicVolume));
            if (eng::Slider* s = effects.get())
                s->set_value_without_notify(
                    GameSettings::Instance().get(GameSettings::EffectsVolume));
        });
        // Written out as a Binding because settings_ is a plain pointer, while set_active() takes
        // a Ref.
        button("SettingsBtn", menu, "SETTINGS", {190.0f, -290.0f},
               {Binding{nullptr, nullptr, settings_, true}});
    }

    // The device back key works the pause button and the pause menu's resume button.
    void back_key() {
        const Game_Dialogues& d = c_.Game_Elements;
        // The component gets a parentless object of its own, so switching panels off on the canvas
        // does not switch it off too.
        auto* back = GameObject::create("BackKey")->add_component<BackKeyPause>();
        // Both button pointers are copied at this moment; before hud() and pause_menu() have run
        // they would be null.
        back->PauseButton = pause_button_;
        back->ResumeButton = resume_button_;
        back->PauseMenu = d.PauseMenu;
        // The pause menu is not in this list because it has its own field above.
        back->Dialogs = {d.GameExit,      d.HelpScreen,    d.LevelComplete, d.LevelFailed,
                         d.FinalComplete, d.LoadingScreen, settings_};
    }

    GameObject* settings() const { return settings_; }

  private:
    Zorva_GameController& c_;
    GameObject* canvas_;
    eng::Button* pause_button_ = nullptr;
    eng::Button* resume_button_ = nullptr;
    GameObject* settings_ = nullptr;  // answers the back key itself while open
};

// Confetti over the trophy while the celebration is up.
void celebration_effects(GameObject* celebration) {
    GameObject* confetti = GameObject::create("Confetti", celebration);
    // Starts 6 above the celebration's origin, and the gravity set below pulls the pieces down
    // from there.
    confetti->transform().set_local_position({0.0f, 6.0f, 6.0f});
    auto* particles = confetti->add_component<eng::ParticleSystem>();
    // One run of 7 seconds: 40 a second make 280 pieces, and the bursts of 120 at the start and 80
    // at 2 seconds bring the total to 480. Each lives 3 seconds, so the last are gone about 10
    // seconds in.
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

// Runs the builder's steps in the order they depend on one another, then lists the screens. The
// returned object is not complete yet: lay_screens_over_play() fills its PlayLayers and Map once
// the rest of the scene is there.
ScreensOverPlay& build_GamePlay_outcome_ui(Zorva_GameController& c, GameObject* canvas,
                                           GameObject* hud) {
    ControlsBuilder controls(c, canvas);
    controls.screens();
    controls.hud(hud);
    controls.pause_menu();
    controls.result_screens();
    controls.back_key();
    auto* cover = GameObject::create("ScreensOverPlay")->add_component<ScreensOverPlay>();
    const Game_Dialogues& d = c.Game_Elements;
    // The order counts: lay_screens_over_play() raises the screens in this sequence, so a later
    // entry covers an earlier one. Help and settings therefore stand after the pause menu that
    // opens them.
    cover->Screens = {d.LevelComplete, d.FinalComplete, d.LevelFailed,   d.GameExit,
                      d.PauseMenu,     d.HelpScreen,    d.LoadingScreen, controls.settings()};
    // The celebration is optional; without one no confetti is made.
    if (GameObject* celebration = c.CutScene_Celebration.get())
        celebration_effects(celebration);
    // The first copy of each kept for the run; later copies remove themselves.
    GameObject::create("AdmobAdsController")->add_component<AdmobAdsController>();
    GameObject::create("UnityAdsController")->add_component<UnityAdsController>();
    return *cover;
}

// Moves each screen in turn to the last place on the canvas, then records what remains as play
// layers. Children A, S1, B, S2 become A, B, S2, S1 after the first move and A, B, S1, S2 after
// the second, so the list's order decides which screen is on top. Call it once and last: a panel
// added later is not recorded, and a second call would record the same panels again.
void lay_screens_over_play(ScreensOverPlay& cover, GameObject& canvas) {
    // Compares by address, so an empty Ref in the list matches no object.
    const auto is_screen = [&cover](const GameObject& obj) {
        return std::any_of(cover.Screens.begin(), cover.Screens.end(),
                           [&obj](const eng::Ref<GameObject>& s) { return s.get() == &obj; });
    };
    const auto layer = [&cover](GameObject& obj) {
        auto* group = obj.add_component<eng::CanvasGroup>();
        cover.PlayLayers.push_back(group);
    };
    // The screens last on their canvas, in the order built, over the panels built after them.
    for (const eng::Ref<GameObject>& screen : cover.Screens)
        if (GameObject* s = screen.get(); s && &s->transform().parent()->game_object() == &canvas)
            s->transform().set_sibling_index(static_cast<int>(canvas.transform().child_count()) -
                                             1);
    // Goes through direct children only, since a CanvasGroup on a panel also covers what is nested
    // in it.
    for (eng::Transform* child : canvas.transform().children())
        if (!is_screen(child->game_object()))
            layer(child->game_object());
    // The canvases drawn under the screens' (controls, crosshair, damage cues); the toasts and
    // the frame-rate counter stay over everything.
    const int screens_order = canvas.get_component<eng::Canvas>()->sort_order;
    // Only root objects are looked at, and only a strictly lower order counts. If the screens'
    // canvas has order 10, a canvas at 5 is recorded, while those at 10 or 20 are left alone.
    for (GameObject* root : eng::World::current().active_scene().roots())
        if (const auto* other = root->get_component<eng::Canvas>();
            other && root != &canvas && other->sort_order < screens_order)
            layer(*root);
    // The map has a field of its own and gets no CanvasGroup from here. If there is no MiniMap
    // object, Map is left as it was.
    if (GameObject* map = GameObject::find("MiniMap"))
        cover.Map = map->get_component<eng::Minimap>();
}
