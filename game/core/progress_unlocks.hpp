#pragma once
// Unlocking everything of one kind at once: the level selection's and the player selection's
// unlock-all controls and the coin store's items do the same to the record through these. The
// caller writes the save file.
class SaveData;

inline constexpr int CareerLevelCount = 20;

// Opens every career level: the career progress at the last level and AllLevelsUnlocked.
void UnlockAllLevels(SaveData& save);
// Opens every robot: no Player_Locked entry left and AllPlayerUnlocked.
void UnlockAllPlayers(SaveData& save);

// Whether the record already has what each unlock gives.
bool AllLevelsOpen(const SaveData& save);
bool AllPlayersOpen(const SaveData& save);
