#pragma once
// The coin store: an overlay of item buttons (each with its name, price and icon), the coin
// balance, and the close control. A press buys the item when the balance suffices: the price is
// taken, the item given (store_deliveries.hpp) and the save file written once with both; when it
// does not, the not-enough-coins dialog opens. Items the player cannot afford are greyed with
// the coins they need; items the player owns show so and take nothing; an item whose key the
// game cannot give is not offered. Opening the overlay (activating its object, or ShowItem) is
// the scene's.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/render/sprite.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng
class Zorva_NotEnoughCoins;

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
    static constexpr float FocusScale = 1.06f;

    std::vector<VirtualItem> VirtualItems;  // in display order; the position is the item id
    eng::Ref<eng::Text> Coins;
    eng::Ref<Zorva_NotEnoughCoins> NotEnoughCoins;  // opened by a press the balance cannot pay
    eng::Color AffordableColor{0.13f, 0.19f, 0.33f, 0.96f};
    eng::Color ShortColor{0.2f, 0.21f, 0.25f, 0.96f};  // greyed: more coins needed

    void start() override;
    void on_enable() override;
    void late_update() override;

    void PurchaseVirtualItem(int id);
    bool CoinsCheck(int amount) const;
    void UpdateCoins();
    void CloseStore();
    // Opens the store with the item of this key brought forward (a screen's control for it).
    void ShowItem(std::string key);
    // The device back key: the not-enough-coins dialog standing over the store closes, else the
    // store; false when neither was open.
    bool Back();

  private:
    void InitializeStore();
    // Each offered item's price, or "OWNED" on a button that no longer takes presses, and
    // greyed with the coins still needed when the balance is short.
    void ShowItemStates();
    bool offered(int id) const;
    std::vector<std::string> item_keys() const;

    std::vector<bool> offered_;  // by id, once the store is initialised
    int shown_balance_ = -1;     // the balance the item states were last shown for
};
