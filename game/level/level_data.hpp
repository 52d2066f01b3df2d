#pragma once
// The authored records of one level, as the level controller's `Levels` list holds them.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

enum class RewardTypes { Coins = 0, Other = 1 };

struct Reward_Info {
    RewardTypes RewardType = RewardTypes::Coins;
    int RewardAmount = 0;
};

// One band of the time-banded reward table: remaining-time percentages, both bounds inclusive.
struct Reward_Data {
    int MinTime = 0;
    int MaxTime = 0;
    std::vector<Reward_Info> RewardInfo;
};

// An object moved to a place when the level is set up.
struct ItemSpawner {
    eng::Ref<eng::GameObject> Item;
    eng::Ref<eng::GameObject> SpawnPoint;
};

struct Objectives_Info {
    eng::Ref<eng::GameObject> FinishPoint;  // may be empty
    std::string Instruction;
};

struct Level_Data {
    eng::Ref<eng::GameObject> LevelObject;
    std::vector<ItemSpawner> Items;
    std::vector<Objectives_Info> Objectives;
    bool isTimeBased = false;
    int Minutes = 0;
    int Seconds = 0;
    bool GiveReward = false;
    std::vector<Reward_Data> RewardLevels;
};
