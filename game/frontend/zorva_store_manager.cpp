/*
 * Runs a coin shop whose item ids are positions in VirtualItems. start wires the buttons through
 * InitializeStore, which decides once per item whether it is offered, and ShowOwnership then
 * redraws prices and locks what is owned. A press goes to PurchaseVirtualItem, which checks offer,
 * ownership and balance again, moves coins and goods through SaveData and store_deliveries, and
 * refreshes the other displays. The balance label is rewritten from the save data in late_update,
 * so a purchase need not touch it.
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

namespace {

// The component `T` on the direct child `name` of the button; null, with an error naming the
// item and child, when there is none.
template <class T>
T* part(eng::Button& button, std::string_view name, int id) {
    // Only direct children are searched, and a child with the right name but without the component
    // is passed over, so a later namesake can still match; the error is logged after all have
    // failed.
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
    d.field("Coins", &Zorva_StoreManager::Coins);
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
    ShowOwnership();
}

// offered_ stays empty until InitializeStore has run, so an earlier activation does nothing here
// and start makes the first refresh itself.
void Zorva_StoreManager::on_enable() {
    // Ownership may have changed elsewhere (an unlock-all control) while the store was closed.
    if (!offered_.empty())
        ShowOwnership();
}

void Zorva_StoreManager::late_update() {
    UpdateCoins();
}

void Zorva_StoreManager::InitializeStore() {
    // Every item starts as not offered; the two early exits below leave it so, which makes
    // ShowOwnership skip it and PurchaseVirtualItem refuse it.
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
        // The listener holds a Ref and looks the store up at each press, so a press after the
        // store is gone does nothing; id is captured by value because it is local to the loop.
        eng::Ref<Zorva_StoreManager> self = this;
        button->on_click.add_listener([self, id] {
            if (Zorva_StoreManager* store = self.get())
                store->PurchaseVirtualItem(id);
        });
    }
}

// Also false for an id out of range or before the store is initialised, so callers need no bounds
// check of their own.
bool Zorva_StoreManager::offered(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < offered_.size() &&
           offered_[static_cast<std::size_t>(id)];
}

void Zorva_StoreManager::ShowOwnership() {
    for (std::size_t i = 0; i < VirtualItems.size(); ++i) {
        const VirtualItem& item = VirtualItems[i];
        eng::Button* button = item.ItemButton.get();
        if (!offered(static_cast<int>(i)) || !button)
            continue;
        const bool owned = store_deliveries::owned(item.ItemKey);
        button->set_interactable(!owned);
        // A missing label is passed over here without a message, since InitializeStore has already
        // logged it.
        if (eng::Transform* price = button->game_object().transform().find("Price"))
            if (eng::Text* t = price->game_object().get_component<eng::Text>())
                t->text = owned ? OwnedText : std::to_string(item.Price);
    }
}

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
    // CoinsCheck is also what proves SaveData::Instance is set before the lines below dereference
    // it. A balance of 500 buys an item priced 500 and leaves 0; 499 is refused silently.
    if (!offered(id) || store_deliveries::owned(item.ItemKey) || !CoinsCheck(item.Price))
        return;
    // The price comes off before deliver, because deliver writes the file; taken afterwards, the
    // saved balance would still hold the spent coins.
    SaveData::Instance->Coins -= item.Price;
    // Gives the item and writes the file: the coins and the goods change hands in one save.
    store_deliveries::deliver(item.ItemKey);
    GameManager::Instance().UpdateInventory();
    // The screen under the store shows its own balance.
    GameManager::Instance().onScoreChange.invoke();
    ShowOwnership();
}

void Zorva_StoreManager::UpdateCoins() {
    if (eng::Text* t = Coins.get())
        t->text = std::to_string(SaveData::Instance ? SaveData::Instance->Coins : 0);
}

void Zorva_StoreManager::CloseStore() {
    eng::Time::set_time_scale(1.0f);
    // The sound stays off when the player switched the music off.
    eng::AudioListener::set_pause(SaveData::Instance && !SaveData::Instance->MusicOn);
    game_object().set_active(false);
}
