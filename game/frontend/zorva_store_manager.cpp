/*
 * Sells the entries of VirtualItems for the coins in the save record. InitializeStore() fills
 * offered_, one flag per item by index, and the card drawing and the purchases go by those flags;
 * while the list is empty, on_enable() and late_update() leave the cards alone. ShowItemStates()
 * redraws all cards from ownership and balance and notes the balance it used, so late_update() can
 * tell when they are out of date. A press reaches PurchaseVirtualItem(), which takes the coins,
 * has the item delivered and tells the rest of the game.
 */
#include "game/frontend/zorva_store_manager.hpp"

#include <string_view>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/frontend/store_deliveries.hpp"
#include "game/frontend/zorva_not_enough_coins.hpp"

namespace {

// The component `T` on the direct child `name` of the button; null, with an error naming the
// item and child, when there is none.
template <class T>
T* part(eng::Button& button, std::string_view name, int id) {
    // Looks at direct children only. A child with the right name but without the component is
    // passed over, and ends in the same error if no other fits.
    for (std::size_t i = 0; i < button.game_object().transform().child_count(); ++i) {
        eng::GameObject& child = button.game_object().transform().child(i)->game_object();
        if (child.name() == name)
            if (T* c = child.get_component<T>())
                return c;
    }
    eng::log::errorf(
        "Zorva_StoreManager: VirtualItems[{}].ItemButton has no child \"{}\" in the "
        "inspector !",
        id, name);
    return nullptr;
}

}  // namespace

void Zorva_StoreManager::describe(eng::ClassDescriber& d) {
    d.op("PurchaseVirtualItem", &Zorva_StoreManager::PurchaseVirtualItem);
    d.op("UpdateCoins", &Zorva_StoreManager::UpdateCoins);
    d.op("CloseStore", &Zorva_StoreManager::CloseStore);
    d.op("ShowItem", &Zorva_StoreManager::ShowItem);
    d.field("Coins", &Zorva_StoreManager::Coins);
    d.field("NotEnoughCoins", &Zorva_StoreManager::NotEnoughCoins);
    d.readonly("VirtualItems", &Zorva_StoreManager::item_keys);
}

std::vector<std::string> Zorva_StoreManager::item_keys() const {
    std::vector<std::string> out;
    for (const VirtualItem& item : VirtualItems)
        out.push_back(item.ItemKey);
    return out;
}

void Zorva_StoreManager::start() {
    InitializeStore();
    ShowItemStates();
}

// An enable that comes before start() finds offered_ empty and does nothing; start() then draws
// the cards.
void Zorva_StoreManager::on_enable() {
    // Ownership may have changed elsewhere (a calendar day) while the store was closed.
    if (!offered_.empty())
        ShowItemStates();
}

// The balance text is written every frame, but the cards only when the balance differs from the
// one last drawn. ShowItemStates() stores the new value, so one change causes one redraw.
void Zorva_StoreManager::late_update() {
    UpdateCoins();
    // A video's coins or a purchase elsewhere change what the player can afford.
    if (!offered_.empty() && SaveData::Instance && SaveData::Instance->Coins != shown_balance_)
        ShowItemStates();
}

// Meant to run once, from start(): each run adds another click listener to every offered button,
// so a second run would have one press handled twice.
void Zorva_StoreManager::InitializeStore() {
    // Every flag starts false, so an item skipped by a `continue` below stays out of the drawing
    // and cannot be bought.
    offered_.assign(VirtualItems.size(), false);
    for (std::size_t i = 0; i < VirtualItems.size(); ++i) {
        const VirtualItem& item = VirtualItems[i];
        const int id = static_cast<int>(i);
        eng::Button* button = item.ItemButton.get();
        if (!button) {
            eng::log::errorf(
                "Zorva_StoreManager: VirtualItems[{}].ItemButton is not set in the inspector !",
                id);
            continue;
        }
        if (!store_deliveries::deliverable(item.ItemKey)) {
            // Taking coins for nothing would be worse than not selling it.
            eng::log::warningf(
                "Zorva_StoreManager: item {} \"{}\" has the key \"{}\", which the "
                "store cannot deliver; it is not offered",
                id, item.Name, item.ItemKey);
            button->game_object().set_active(false);
            continue;
        }
        offered_[i] = true;
        if (eng::Text* name = part<eng::Text>(*button, "Name", id))
            name->text = item.Name;
        if (eng::Text* price = part<eng::Text>(*button, "Price", id))
            price->text = std::to_string(item.Price);
        if (eng::Image* icon = part<eng::Image>(*button, "Icon", id))
            icon->sprite = item.Icon;
        eng::Ref<Zorva_StoreManager> self = this;
        // The listener keeps the item's index and not the item, so the order of VirtualItems must
        // not change after this.
        button->on_click.add_listener([self, id] {
            if (Zorva_StoreManager* store = self.get())
                store->PurchaseVirtualItem(id);
        });
    }
}

// False for an index out of range and also before InitializeStore() has run, so callers need no
// range test of their own.
bool Zorva_StoreManager::offered(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < offered_.size() &&
           offered_[static_cast<std::size_t>(id)];
}

void Zorva_StoreManager::ShowItemStates() {
    const int balance = SaveData::Instance ? SaveData::Instance->Coins : 0;
    shown_balance_ = balance;
    for (std::size_t i = 0; i < VirtualItems.size(); ++i) {
        const VirtualItem& item = VirtualItems[i];
        eng::Button* button = item.ItemButton.get();
        if (!offered(static_cast<int>(i)) || !button)
            continue;
        const bool owned = store_deliveries::owned(item.ItemKey);
        // An owned item never counts as short, whatever the balance. With 200 coins and a price of
        // 500, an item not yet owned gets ShortColor and "NEED 300 MORE".
        const bool short_of_coins = !owned && balance < item.Price;
        // A card the balance cannot pay still takes the press: it opens the dialog that says
        // how to earn the coins.
        button->set_interactable(!owned);
        eng::Transform& card = button->game_object().transform();
        if (eng::Image* face = button->game_object().get_component<eng::Image>())
            face->color = short_of_coins ? ShortColor : AffordableColor;
        if (eng::Transform* price = card.find("Price"))
            if (eng::Text* t = price->game_object().get_component<eng::Text>())
                t->text = owned ? OwnedText : std::to_string(item.Price);
        // The "Need" label is optional: InitializeStore() does not look for it, so a card without
        // one raises no error.
        if (eng::Transform* need = card.find("Need")) {
            need->game_object().set_active(short_of_coins);
            // Written even when the label has just been hidden; the number can then be 0 or
            // negative, such as -100 for a price of 500 and a balance of 600, but it is not seen.
            if (eng::Text* t = need->game_object().get_component<eng::Text>())
                t->text = "NEED " + std::to_string(item.Price - balance) + " MORE";
        }
    }
}

// Opens the store with one item enlarged. Every other button is set back to scale 1, which also
// clears the focus of an earlier call. An unknown key still opens the store, with no card enlarged
// and an error logged; items sharing the key are all enlarged.
void Zorva_StoreManager::ShowItem(std::string key) {
    game_object().set_active(true);
    bool found = false;
    for (const VirtualItem& item : VirtualItems)
        if (eng::Button* button = item.ItemButton.get()) {
            const bool focus = item.ItemKey == key;
            found = found || focus;
            button->game_object().transform().set_local_scale(
                eng::Vector3{focus ? FocusScale : 1.0f});
        }
    if (!found)
        eng::log::errorf("Zorva_StoreManager.ShowItem: no item with the key \"{}\"", key);
}

// Without a save record no amount passes, not even 0, which is why PurchaseVirtualItem() can
// dereference the record once this returns true.
bool Zorva_StoreManager::CoinsCheck(int amount) const {
    return SaveData::Instance && SaveData::Instance->Coins >= amount;
}

void Zorva_StoreManager::PurchaseVirtualItem(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= VirtualItems.size()) {
        eng::log::errorf("Zorva_StoreManager.PurchaseVirtualItem: no item {} ({} items)", id,
                         VirtualItems.size());
        return;
    }
    const VirtualItem& item = VirtualItems[static_cast<std::size_t>(id)];
    // Ownership is tested before the balance, so a repeated press on an owned item neither costs
    // coins nor opens the dialog.
    if (!offered(id) || store_deliveries::owned(item.ItemKey))
        return;
    if (!CoinsCheck(item.Price)) {
        if (Zorva_NotEnoughCoins* dialog = NotEnoughCoins.get())
            dialog->Show(item.Price);
        else
            eng::log::warningf(
                "Zorva_StoreManager: {} coins short for \"{}\" and no "
                "NotEnoughCoins dialog in the inspector !",
                item.Price - (SaveData::Instance ? SaveData::Instance->Coins : 0), item.Name);
        return;
    }
    // The coins must go before the delivery, because the delivery writes the file: with 500 coins
    // and a price of 300, the save has to hold 200. In the other order it would hold the item and
    // the old balance.
    SaveData::Instance->Coins -= item.Price;
    // Gives the item and writes the file: the coins and the goods change hands in one save.
    store_deliveries::deliver(item.ItemKey);
    GameManager::Instance().UpdateInventory();
    // The screen under the store shows its own balance.
    GameManager::Instance().onScoreChange.invoke();
    // Marks the item as owned and updates the other cards to the smaller balance at once; it also
    // stores that balance, so late_update() has nothing left to redraw.
    ShowItemStates();
}

void Zorva_StoreManager::UpdateCoins() {
    if (eng::Text* t = Coins.get())
        t->text = std::to_string(SaveData::Instance ? SaveData::Instance->Coins : 0);
}

// Closes one layer per call, the dialog before the store beneath it. True means the key has been
// used up, and the caller should do its own back step only on false.
bool Zorva_StoreManager::Back() {
    if (Zorva_NotEnoughCoins* coins = NotEnoughCoins.get(); coins && coins->IsOpen()) {
        coins->Close();
        return true;
    }
    if (!game_object().active_self())
        return false;
    CloseStore();
    return true;
}

void Zorva_StoreManager::CloseStore() {
    // Set to 1 whatever the value was before, so calling this on a store that is not open would
    // still change the game's speed.
    eng::Time::set_time_scale(1.0f);
    // The sound stays off when the player switched the music off.
    eng::AudioListener::set_pause(SaveData::Instance && !SaveData::Instance->MusicOn);
    // Comes last, as it deactivates the object this component sits on; on_enable() refreshes the
    // cards when the store opens again.
    game_object().set_active(false);
}
