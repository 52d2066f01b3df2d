/*
 * Sets or tests the save record's unlock state: unlocking writes both the flag and the progress
 * behind it, while either one alone counts as open.
 */
#include "game/core/progress_unlocks.hpp"

#include <algorithm>

#include "game/core/save_data.hpp"

void UnlockAllLevels(SaveData& save) {
    save.Level = CareerLevelCount;
    save.AllLevelsUnlocked = true;
}

void UnlockAllPlayers(SaveData& save) {
    save.Player_Locked.fill(false);
    save.AllPlayerUnlocked = true;
}

// A player who reached level 20 without the flag counts too.
bool AllLevelsOpen(const SaveData& save) {
    return save.AllLevelsUnlocked || save.Level >= CareerLevelCount;
}

bool AllPlayersOpen(const SaveData& save) {
    return save.AllPlayerUnlocked ||
           std::none_of(save.Player_Locked.begin(), save.Player_Locked.end(),
                        [](bool locked) { return locked; });
}
