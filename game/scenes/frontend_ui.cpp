/*
 * Builds the common pieces that front-end screens are put together from, from root canvases and
 * dialogs to the loading overlay, the toast and the sound objects. Most functions create objects
 * under a given parent through ui_build, restyle them, and hand back the part the caller goes on
 * to use, such as a dialog's box, the coin count or the click source. No state is kept between
 * calls: each call makes a new set of objects, and the screen must hold on to what is returned.
 */
#include "game/scenes/frontend_ui.hpp"

#include <utility>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/hud_icons.hpp"
#include "game/content/sound_bank.hpp"
#include "game/frontend/screen_music.hpp"
#include "game/frontend/zorva_toast.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/firebase_analytics.hpp"
#include "game/services/unity_ads_controller.hpp"

using eng::GameObject;

namespace frontend_ui {

GameObject* canvas(const std::string& name, int sort_order) {
    GameObject* obj = eng::create_ui_object(name);
    obj->add_component<eng::Canvas>()->sort_order = sort_order;
    obj->get_component<eng::RectTransform>()->size_delta = {1920.0f, 1080.0f};
    return obj;
}

GameObject* dialog(const std::string& name, GameObject* parent, const std::string& title,
                   eng::Vector2 size, bool active) {
    GameObject* dialog = ui_build::panel(name, parent, true);
    // The backdrop goes in before the box, so that the box, a later child, is drawn over it.
    ui_build::backdrop(dialog);
    eng::Image* box = ui_build::image("Box", dialog, panel_blue, {{0.5f, 0.5f}, {}, size});
    // The rule and the title take their width from the box and hang from its top edge: a box 1000
    // wide gets a rule of 880 and a title of 920, whatever its height. A box must be wider than
    // 120 for the rule to have any width.
    ui_build::image("Rule", &box->game_object(), gold,
                    {{0.5f, 1.0f}, {0.0f, -120.0f}, {size.x - 120.0f, 4.0f}});
    eng::Text* caption =
        ui_build::text("Title", &box->game_object(), title,
                       {{0.5f, 1.0f}, {0.0f, -65.0f}, {size.x - 80.0f, 90.0f}}, 60);
    caption->font_style = eng::FontStyle::bold;
    caption->color = gold;
    // Applied once the children exist, so a dialog that starts closed is already complete when it
    // is first opened.
    dialog->set_active(active);
    return &box->game_object();
}

eng::Button* button(const std::string& name, GameObject* parent, const std::string& label,
                    const ui_build::Place& place, eng::Color color, int font_size) {
    eng::Button* b = ui_build::button(name, parent, label, place);
    b->game_object().get_component<eng::Image>()->color = color;
    // The caption is found by the child name "Text". If there is none, the button still gets its
    // colour, and the font size and bold style are skipped.
    if (auto* t = b->game_object().transform().find("Text"))
        if (auto* caption = t->game_object().get_component<eng::Text>()) {
            caption->font_size = font_size;
            caption->font_style = eng::FontStyle::bold;
        }
    return b;
}

eng::Text* coin_wallet(GameObject* parent, const ui_build::Place& place) {
    const eng::Vector2 centre{0.5f, 0.5f};
    eng::Image* wallet = ui_build::image("CoinPanel", parent, {0.0f, 0.0f, 0.0f, 0.5f}, place);
    eng::Image* coin = ui_build::image("CoinIcon", &wallet->game_object(), gold,
                                       {{0.0f, 0.5f}, {60.0f, 0.0f}, {64.0f, 64.0f}});
    coin->sprite = hud_icons::get("Disc");
    coin->preserve_aspect = true;
    eng::Image* mark = ui_build::image("Mark", &coin->game_object(), {0.72f, 0.46f, 0.05f, 1.0f},
                                       {centre, {}, {56.0f, 56.0f}});
    mark->sprite = hud_icons::get("Coin");
    mark->raycast_target = false;
    // The offset and the reduced width keep the digits clear of the coin. In a strip 400 wide the
    // coin spans 28 to 92 from the left, and the text, 280 wide and centred 40 right of the
    // middle, spans 100 to 380. The "0" is only a starting value; the caller keeps the count
    // current.
    eng::Text* count = ui_build::text("CoinsText", &wallet->game_object(), "0",
                                      {centre, {40.0f, 0.0f}, {place.size.x - 120.0f, 90.0f}}, 56);
    count->font_style = eng::FontStyle::bold;
    count->color = gold;
    return count;
}

LoadingOverlay loading_overlay(GameObject* canvas, bool with_percentage) {
    const eng::Vector2 centre{0.5f, 0.5f};
    LoadingOverlay o;
    o.screen = ui_build::panel("LoadingScreen", canvas, true);
    ui_build::image("Backdrop", o.screen, {0.03f, 0.04f, 0.09f, 1.0f}, {});
    eng::Text* caption = ui_build::text("Loading", o.screen, "LOADING",
                                        {centre, {0.0f, 60.0f}, {900.0f, 120.0f}}, 80);
    caption->font_style = eng::FontStyle::bold;
    caption->color = gold;
    ui_build::image("BarBack", o.screen, {1.0f, 1.0f, 1.0f, 0.12f},
                    {centre, {0.0f, -60.0f}, {1020.0f, 44.0f}});
    // Slightly smaller than BarBack at the same centre, which leaves a border of 10 at the sides
    // and 8 above and below. The filled type lets the screen show progress through the fill and
    // leave the size alone.
    o.bar = ui_build::image("FillBar", o.screen, gold, {centre, {0.0f, -60.0f}, {1000.0f, 28.0f}});
    o.bar->type = eng::ImageType::filled;
    o.bar->fill_method = eng::FillMethod::horizontal;
    // When no percentage is asked for, the pointer keeps its null default, so callers must test it
    // before writing to it.
    if (with_percentage) {
        o.percentage = ui_build::text("Percentage", o.screen, "0%",
                                      {centre, {0.0f, -140.0f}, {400.0f, 80.0f}}, 48);
        o.percentage->font_style = eng::FontStyle::bold;
    }
    return o;
}

void toast() {
    GameObject* screen = ui_build::panel("Toasts", canvas("ToastCanvas", 50), true);
    // The component sits on the full-screen panel and its Box is a child, so hiding the box does
    // not switch off the component that has to show it again.
    auto* toast = screen->add_component<Zorva_Toast>();
    eng::Image* box = ui_build::image("Toast", screen, {0.02f, 0.03f, 0.07f, 0.92f},
                                      {{0.5f, 0.0f}, {0.0f, 250.0f}, {1200.0f, 100.0f}});
    // The toast lies above every control, so neither the box nor its text may take presses; those
    // go through to what is beneath.
    box->raycast_target = false;
    eng::Text* message = ui_build::text("Message", &box->game_object(), "",
                                        {{0.5f, 0.5f}, {}, {1160.0f, 90.0f}}, 38);
    message->alignment = eng::TextAnchor::middle_center;
    message->raycast_target = false;
    toast->Box = &box->game_object();
    toast->Message = message;
}

void scene_services() {
    // Each service has a root object of its own, so one copy can be removed without taking the
    // others along.
    GameObject::create("FirebaseAnalytics")->add_component<FirebaseAnalytics>();
    GameObject::create("AdmobAdsController")->add_component<AdmobAdsController>();
    GameObject::create("UnityAdsController")->add_component<UnityAdsController>();
}

eng::AudioSource& menu_sounds(std::string track) {
    GameObject* sounds = GameObject::create("Sounds");
    add_screen_music(*sounds, std::move(track));
    // The click source is a child of "Sounds" and goes when that object goes. The returned
    // reference is good only for as long, so whatever plays it must not outlast this object.
    auto* click = GameObject::create("ButtonSFX", sounds)->add_component<eng::AudioSource>();
    click->clip = game_sound("ButtonClick");
    click->bus = eng::AudioBus::interface;
    return *click;
}

}  // namespace frontend_ui
