#pragma once
// The coin store: an overlay of item buttons (each with its name, price and icon), the coin
// balance, and the close control. A press buys the item when the balance suffices: the price is
// taken, the item given (store_deliveries.hpp) and the save file written once with both. Items
// the player owns show so and take nothing; an item whose key the game cannot give is not
// offered. Opening the overlay (activating its object) is the scene's.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng

// One item of the store. The button has direct children "Name" (text), "Price" (text) and
// "Icon" (image).
struct VirtualItem {
    std::string Name;
    std::string ItemKey;
    int Price = 0;
    int AmountToGive = 0;  // what the item stands for; the key decides what is given
    eng::SpritePtr Icon;
    eng::Ref<eng::Button> ItemButton;
};

class Zorva_StoreManager : public eng::Behaviour {
    ENG_COMPONENT(Zorva_StoreManager)
    static void describe(eng::ClassDescriber& d);

    static constexpr const char* OwnedText = "OWNED";

    std::vector<VirtualItem> VirtualItems;  // in display order; the position is the item id
    eng::Ref<eng::Text> Coins;

    void start() override;
    void on_enable() override;
    void late_update() override;

    void PurchaseVirtualItem(int id);
    bool CoinsCheck(int amount) const;
    void UpdateCoins();
    void CloseStore();

  private:
    void InitializeStore();
    // Each offered item's price, or "OWNED" on a button that no longer takes presses.
    void ShowOwnership();
    bool offered(int id) const;
    std::vector<std::string> item_keys() const;

    std::vector<bool> offered_;  // by id, once the store is initialised
};
