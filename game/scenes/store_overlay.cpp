/*
 * Builds the coin store: a dialog with a card for each loaded item, and a second dialog for
 * purchases the balance cannot pay. Item data goes into VirtualItem records that carry each card's
 * button to the store manager; the cards themselves start with empty texts. Both managers sit on
 * the outer object of their dialog, the parent of the box that holds the controls. On the buttons
 * wired here the click sound is added before the listener that acts.
 */
#include "game/scenes/store_overlay.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/text.hpp"
#include "game/content/hud_icons.hpp"
#include "game/content/store_items.hpp"
#include "game/core/game_names.hpp"
#include "game/frontend/screen_music.hpp"
#include "game/frontend/zorva_not_enough_coins.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "game/scenes/frontend_ui.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

using ui_build::card_blue;
using ui_build::centre;
const eng::Color icon_gold{0.98f, 0.76f, 0.18f, 1.0f};

// One item's card: the button with its "Name", "Price" and "Icon" children.
eng::Button* item_card(GameObject* box, int id, float x, eng::AudioSource& click) {
    // The number is the item's place in the loaded list, so a new order of items renames the
    // cards.
    eng::Button* card = frontend_ui::button("Item" + std::to_string(id), box, "",
                                            {centre, {x, -50.0f}, {320.0f, 470.0f}}, card_blue);
    card->on_click.add_listener(eng::persistent_call(click, actions::Play));
    // An owned item's card takes no presses: it turns green.
    card->color_block.disabled = {0.45f, 1.0f, 0.6f, 1.0f};
    GameObject* face = &card->game_object();
    eng::Image* disc = ui_build::image("IconDisc", face, {1.0f, 1.0f, 1.0f, 0.08f},
                                       {centre, {0.0f, 95.0f}, {210.0f, 210.0f}});
    disc->sprite = hud_icons::get("Disc");
    // The parts on the face ignore the pointer, so a press on any of them lands on the card's
    // button.
    disc->raycast_target = false;
    eng::Image* icon =
        ui_build::image("Icon", face, icon_gold, {centre, {0.0f, 95.0f}, {150.0f, 150.0f}});
    icon->preserve_aspect = true;
    icon->raycast_target = false;
    eng::Text* name =
        ui_build::text("Name", face, "", {centre, {0.0f, -60.0f}, {300.0f, 70.0f}}, 40);
    name->font_style = eng::FontStyle::bold;
    name->raycast_target = false;
    eng::Image* strip = ui_build::image("PriceStrip", face, {0.0f, 0.0f, 0.0f, 0.45f},
                                        {{0.5f, 0.0f}, {0.0f, 60.0f}, {280.0f, 80.0f}});
    strip->raycast_target = false;
    // Placed from the strip's left edge: 48 wide about 40, it ends 76 left of the card's middle.
    // The price box, shifted 35 right, starts 65 left of it, so the two stay apart.
    eng::Image* coin = ui_build::image("Coin", &strip->game_object(), frontend_ui::gold,
                                       {{0.0f, 0.5f}, {40.0f, 0.0f}, {48.0f, 48.0f}});
    coin->sprite = hud_icons::get("Coin");
    coin->raycast_target = false;
    eng::Text* price =
        ui_build::text("Price", face, "", {{0.5f, 0.0f}, {35.0f, 60.0f}, {200.0f, 80.0f}}, 44);
    price->font_style = eng::FontStyle::bold;
    price->color = frontend_ui::gold;
    price->raycast_target = false;
    // Shown while the balance is short of the price.
    eng::Text* need =
        ui_build::text("Need", face, "", {centre, {0.0f, -113.0f}, {300.0f, 40.0f}}, 22);
    need->font_style = eng::FontStyle::bold;
    need->color = {1.0f, 0.55f, 0.45f, 1.0f};
    need->raycast_target = false;
    // Hidden at the start. It has its own slot between name and price: it ends at -133 from the
    // card's middle, and the strip's top is at -135.
    need->game_object().set_active(false);
    return card;
}

// The dialog a purchase the balance cannot pay opens: what is missing and the ways to earn it.
Zorva_NotEnoughCoins& not_enough_coins(GameObject* canvas, Zorva_StoreManager& store,
                                       eng::AudioSource& click) {
    GameObject* box =
        frontend_ui::dialog("NotEnoughCoins", canvas, "Not enough coins", {1200.0f, 600.0f});
    GameObject& dialog = box->transform().parent()->game_object();
    auto* coins = dialog.add_component<Zorva_NotEnoughCoins>();
    coins->Dialog = &dialog;
    coins->Store = &store;
    coins->Needed =
        ui_build::text("Needed", box, "", {centre, {0.0f, 110.0f}, {1000.0f, 60.0f}}, 40);
    coins->Needed->font_style = eng::FontStyle::bold;
    ui_build::text("EarnLabel", box, "Earn coins:", {centre, {0.0f, 40.0f}, {1000.0f, 50.0f}}, 34);
    // One button of the dialog. `op` names the operation on the coins component that a press runs,
    // so it must match a name that component offers.
    struct Way {
        const char* name;
        const char* label;
        const char* op;
        eng::Color color;
    };
    // The +1000 is only caption text; nothing here passes the amount on.
    const Way ways[] = {
        {"PlayLevelsBtn", "PLAY LEVELS", "PlayLevels", frontend_ui::play_green},
        {"DailyRewardBtn", "DAILY REWARD", "OpenDailyRewards", {0.5f, 0.26f, 0.72f, 0.95f}},
        {"WatchVideoBtn", "VIDEO +1000", "WatchVideo", {0.72f, 0.5f, 0.08f, 0.95f}},
    };
    // Three buttons 340 wide at -370, 0 and 370 leave gaps of 30 and end at 540, inside the box's
    // half width of 600.
    float x = -370.0f;
    for (const Way& w : ways) {
        eng::Button* b = frontend_ui::button(w.name, box, w.label,
                                             {centre, {x, -70.0f}, {340.0f, 110.0f}}, w.color, 36);
        b->on_click.add_listener(eng::persistent_call(click, actions::Play));
        b->on_click.add_listener(eng::persistent_call(*coins, w.op));
        x += 370.0f;
    }
    eng::Button* close =
        frontend_ui::button("CloseBtn", box, "CLOSE", {centre, {0.0f, -215.0f}, {320.0f, 90.0f}},
                            {0.2f, 0.23f, 0.3f, 0.92f}, 38);
    close->on_click.add_listener(eng::persistent_call(click, actions::Play));
    close->on_click.add_listener(eng::persistent_call(*coins, actions::Close));
    return *coins;
}

}  // namespace

Zorva_StoreManager& build_store_overlay(GameObject* canvas, eng::AudioSource& click) {
    GameObject* box = frontend_ui::dialog("Store", canvas, "STORE", {1560.0f, 700.0f});
    GameObject& overlay = box->transform().parent()->game_object();
    auto* store = overlay.add_component<Zorva_StoreManager>();
    add_screen_music(overlay, "Store", true);
    store->Coins = frontend_ui::coin_wallet(box, {{0.0f, 1.0f}, {230.0f, -65.0f}, {340.0f, 90.0f}});

    const std::vector<StoreItemData> items = load_store_items();
    const float spacing = 360.0f;
    // Centres the row on the box: 4 items run from -540 to 540, and the outer cards reach 700,
    // inside the half width of 780; with 5 items they would reach 880. The test for an empty list
    // keeps the unsigned size from wrapping round to a huge number.
    float x = -spacing * static_cast<float>(items.size() > 0 ? items.size() - 1 : 0) / 2.0f;
    for (std::size_t i = 0; i < items.size(); ++i, x += spacing) {
        const StoreItemData& data = items[i];
        VirtualItem item;
        item.Name = data.Name;
        item.ItemKey = data.ItemKey;
        item.Price = data.Price;
        item.AmountToGive = data.AmountToGive;
        item.Icon = hud_icons::get(data.Icon);
        item.ItemButton = item_card(box, static_cast<int>(i), x, click);
        store->VirtualItems.push_back(std::move(item));
    }

    // Centred 56 in from the corner and 96 wide, so it stays 8 clear of both edges.
    eng::Button* close = ui_build::icon_button("CloseBtn", box, "Close", "",
                                               {{1.0f, 1.0f}, {-56.0f, -56.0f}, {96.0f, 96.0f}});
    close->on_click.add_listener(eng::persistent_call(click, actions::Play));
    close->on_click.add_listener(eng::persistent_call(*store, actions::CloseStore));
    // The same blue the cards are made with, so an affordable card matches a new one.
    store->AffordableColor = card_blue;
    // Made after the store's dialog on the same canvas, so it is drawn over it.
    store->NotEnoughCoins = &not_enough_coins(canvas, *store, click);
    return *store;
}

eng::Button* store_button(GameObject* parent, const ui_build::Place& place,
                          eng::AudioSource& click) {
    eng::Button* b = ui_build::icon_button("StoreBtn", parent, "Cart", "", place);
    b->game_object().get_component<eng::Image>()->color = {0.72f, 0.5f, 0.08f, 0.95f};
    b->on_click.add_listener(eng::persistent_call(click, actions::Play));
    return b;
}

void opens_store(eng::Button& control, Zorva_StoreManager& store) {
    // Added to the listeners already there, so a control from store_button keeps its click sound.
    control.on_click.add_listener(eng::set_active_call(store.game_object(), true));
}
