#pragma once
// The player's lasting progress: one record, written to the save file by Zorva_SaveLoad.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/clock.hpp"

// One calendar entry's saved claim state.
struct Zorva_DailyRewardSaveableAttributes {
    std::string name;
    bool isClaimed = false;
};

// The daily reward calendar's saved state. The last claim is local time in the invariant form
// "MM/dd/yyyy HH:mm:ss"; a new record holds the earliest date, so the first check finds a reward.
struct Zorva_DailyRewardsSaveableData {
    std::vector<Zorva_DailyRewardSaveableAttributes> rewards;
    std::string lastRewardClaimTime = eng::DateTime().to_invariant();
};

class SaveData {
  public:
    static constexpr int RobotCount = 12;

    // Members in file order.
    bool RemoveAds = false;
    int Level = 1;
    int LevelSurvival = 1;
    int LevelFPS = 1;
    int Coins = 0;
    int GunID = 0;
    bool MusicOn = true;
    bool AllPlayerUnlocked = false;
    bool AllLevelsUnlocked = false;
    bool UnlockedEverything = false;
    std::shared_ptr<Zorva_DailyRewardsSaveableData> dailyRewardsData =
        std::make_shared<Zorva_DailyRewardsSaveableData>();
    std::array<bool, RobotCount> Player_Locked = {false, true, true, true, true, true,
                                                  true,  true, true, true, true, true};
    std::string hashOfSaveData;

    // The current record of the process. Replaced (not changed) by a reset, so code that needs
    // the current values always reads through it.
    static std::shared_ptr<SaveData> Instance;

    SaveData() = default;
    // The digest copy's constructor: the defaults, then these values; the daily reward record is
    // shared, not copied.
    SaveData(bool ads, int levels, int coins, int gunid, int levelsurvival, int levelfps,
             std::shared_ptr<Zorva_DailyRewardsSaveableData> dailyreward);
};

// The record as the save file holds it, members in declaration order.
nlohmann::ordered_json save_data_to_json(const SaveData& data);
// The save file's text of a record: 4-space indentation, one member or array element a line,
// UTF-8, a final newline.
std::string save_data_text(const SaveData& data);
// Overwrites the members found in `j` (an object); members it lacks keep their values, unknown
// members are ignored. A member of the wrong type or shape keeps its value and is reported in
// the returned list ("Coins: expected an integer").
std::vector<std::string> overwrite_save_data(SaveData& data, const nlohmann::json& j);
