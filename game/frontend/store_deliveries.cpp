/*
 * Keeps a table that pairs each item key with a test for owning it and an action that gives it.
 * The public functions look the key up through find and call the matching entry, so a new item
 * needs only a new row.
 */
#include "game/frontend/store_deliveries.hpp"

#include <algorithm>
#include <array>

#include "engine/platform/prefs.hpp"
#include "game/core/progress_unlocks.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/services/zorva_ads_manager.hpp"

namespace store_deliveries {

namespace {

constexpr const char* bazooka_pref = "bazokaActivated";

// Plain function pointers suffice because the table's lambdas capture nothing.
struct Delivery {
    std::string_view key;
    bool (*owned)();
    void (*deliver)();
};

const std::array<Delivery, 4> deliveries{{
    {"bazooka", [] { return eng::Prefs::global().get_int(bazooka_pref, 0) == 1; },
     [] {
         // The preference first: a stop between the two writes leaves the player the goods
         // rather than the coins gone.
         eng::Prefs::global().set_int(bazooka_pref, 1);
         eng::Prefs::global().save();
         Zorva_SaveLoad::SaveProgress();
     }},
    {"unlock all robots", [] { return AllPlayersOpen(*SaveData::Instance); },
     [] {
         UnlockAllPlayers(*SaveData::Instance);
         Zorva_SaveLoad::SaveProgress();
     }},
    {"unlock all levels", [] { return AllLevelsOpen(*SaveData::Instance); },
     [] {
         UnlockAllLevels(*SaveData::Instance);
         Zorva_SaveLoad::SaveProgress();
     }},
    {"remove ads", [] { return SaveData::Instance->RemoveAds; },
     [] { Zorva_AdsManager::RemoveAdvertisements(); }},
}};

// The pointer stays valid for the whole run, since the table is a constant with static storage.
const Delivery* find(std::string_view key) {
    const auto it = std::find_if(deliveries.begin(), deliveries.end(),
                                 [key](const Delivery& d) { return d.key == key; });
    return it == deliveries.end() ? nullptr : &*it;
}

}  // namespace

bool deliverable(std::string_view key) {
    return find(key) != nullptr;
}

// The entries dereference SaveData::Instance unchecked, so it is tested here and in deliver before
// either calls them.
bool owned(std::string_view key) {
    const Delivery* d = find(key);
    return d && SaveData::Instance && d->owned();
}

// Does not ask owned first: a repeated call runs the entry's action again.
void deliver(std::string_view key) {
    if (const Delivery* d = find(key); d && SaveData::Instance)
        d->deliver();
}

}  // namespace store_deliveries
