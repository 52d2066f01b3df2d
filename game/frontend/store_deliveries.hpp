#pragma once
// What the coin store can sell: the goods the game knows how to give, by item key. Each one is
// kept where the game already reads it, so a bought item takes effect at once and lasts:
//   "bazooka"            the preference "bazokaActivated" = 1 (the missile control in aim mode)
//   "unlock all robots"  every robot open, as the player selection's unlock-all does
//   "unlock all levels"  every career level open, as the level selection's unlock-all does
//   "remove ads"         Zorva_AdsManager::RemoveAdvertisements
#include <string_view>

namespace store_deliveries {

bool deliverable(std::string_view key);
// Whether the player already has what the item gives (false for an unknown key).
bool owned(std::string_view key);
// Gives the item and writes the save file, so coins taken from the record before this call are
// written with it. An unknown key does nothing.
void deliver(std::string_view key);

}  // namespace store_deliveries
