#pragma once
// The gameplay scene's levels as authored in assets/levels/: career.json holds career levels 1 to
// 20 (entries 0 to 19 of the level list), survival.json survival levels 1 to 20 (entries 20 to 39).
// Each file is {"levels": [ ...20 level objects... ]}; docs/levels.md describes a level object.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "game/level/level_data.hpp"

// A place in the level: position and Euler angles in degrees.
struct AuthoredPlace {
    eng::Vector3 position{0.0f};
    eng::Vector3 rotation{0.0f};
};

class JsonReader;
// An entry's "position" (required) and "rotation" (Euler degrees, 0 when left out).
AuthoredPlace read_place(const JsonReader& r);

// A primitive shape standing in the level.
struct AuthoredProp {
    std::string name;
    std::string shape;  // "box", "sphere", "cylinder", "capsule" or "plane"
    AuthoredPlace place;
    eng::Vector3 scale{1.0f};
    eng::Color color = eng::colors::white;
};

// Holding out for a time while raiders come (HoldOutObjective).
struct AuthoredHoldOut {
    float Seconds = 30.0f;
    float RaidEvery = 0.0f;            // seconds between raiders; 0 with no raiders
    std::vector<std::string> Raiders;  // enemy kinds, sent in turn
    std::vector<eng::Vector3> RaidPoints;
};

// One prop entry: `name`, `shape`, `position`, optional `rotation`, `scale` and `color`.
AuthoredProp read_prop(const JsonReader& p);

struct AuthoredObjective {
    std::optional<eng::Vector3> FinishPoint;  // none: the objective has no place to reach
    std::string Instruction;
    std::optional<AuthoredHoldOut> HoldOut;  // won by holding out, not by a defeat
    // Won by destroying these of the level's enemies (1-based in its Enemies), whose defeats
    // count for nothing else; empty: not such an objective.
    std::vector<int> Destroy;
};

struct AuthoredItem {
    std::string Item;  // "coin" or "health"
    AuthoredPlace SpawnPoint;
};

// An enemy standing in the level when it starts.
struct AuthoredEnemy {
    std::string kind;  // "robot" (a grunt), "grunt", "gunner", "brute", "snake" or "boss"
    AuthoredPlace place;
    float Detection_Radius = 0.0f;
    float Attack_Radius = 0.0f;
    float wanderRadius = 0.0f;
    float wanderTimer = 0.0f;
};

struct AuthoredLevel {
    std::string name;
    std::string district;  // the town district it plays in (districts.json); empty: none
    std::vector<AuthoredProp> LevelObject;
    std::vector<AuthoredItem> Items;
    std::vector<AuthoredEnemy> Enemies;
    std::vector<AuthoredObjective> Objectives;
    bool isTimeBased = false;
    int Minutes = 0;
    int Seconds = 0;
    bool GiveReward = false;
    std::vector<Reward_Data> RewardLevels;
};

struct LevelFile {
    std::string resource;  // "levels/career"
    int first_entry;       // its first level's entry in the level list
    int count;             // how many levels it must hold; 0: as many as it holds
    // Its levels are won by play alone: each objective is a finish point reached or one enemy
    // defeated (the tutorial's level also counts the tutorial's own task), checked at loading.
    bool won_by_places_and_enemies = false;
};

inline constexpr int career_level_count = 20;  // entries 0 to 19; survival follows
inline constexpr int level_list_size = 40;
const std::vector<LevelFile>& level_files();

// What keeps `level` from being won by play, one text per fault (none: it can be won): its
// objective count must equal its finish points plus its hold-outs plus its destroy objectives
// plus its enemies that no destroy objective names plus `other_tasks` (tasks completed by
// something else, such as the tutorial), and an objective completed by a defeat must not come
// after one that completes itself (a finish point, a hold-out, a destroy objective): a defeat
// while that one is current would take its turn, and it would never count.
std::vector<std::string> objective_faults(const AuthoredLevel& level, int other_tasks);

// Reads one level object; nothing, with `error` naming the field, when it is malformed.
std::optional<AuthoredLevel> parse_level(const nlohmann::json& level, std::string& error);
// The whole level list, `level_list_size` entries. An entry that cannot be read (its file is
// missing or not JSON, or the entry misses a field or holds a wrong one) is logged as an error
// naming the file and the entry, and left empty.
std::vector<std::optional<AuthoredLevel>> load_level_list();
// Reads one file's levels into `list` from its first entry on (growing the list to hold them),
// with the errors above.
void load_level_file(const LevelFile& file, std::vector<std::optional<AuthoredLevel>>& list);
