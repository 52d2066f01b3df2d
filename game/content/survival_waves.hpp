#pragma once
// Survival mode's authored waves, assets/levels/survival_waves.json: the score target of each
// survival level (`levelScore`, entry n - 1 for survival level n, multiples of 40 since the
// display counts 40 points as one kill), the enemy prefabs the waves draw from
// (`Enemy_types`), the tuning every wave enemy gets (`Enemy_tuning`) and the arena's spawn
// points for when the mesh search finds no place (`spawnpoints`, [x, y, z] each); optionally
// each level's stages (`levelWaves`: entry n - 1, a list of {"from": kills, "kinds": [prefabs]}
// with the first from 0 and rising) and where a health pack appears as a stage begins
// (`pickupPoints`).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector.hpp"
#include "game/content/enemy_parts.hpp"
#include "game/level/enemy_wave_spawner.hpp"

struct SurvivalWaves {
    std::vector<int> levelScore;
    std::vector<std::string> Enemy_types;
    EnemyTuning Enemy_tuning;
    std::vector<eng::Vector3> spawnpoints;
    std::vector<std::vector<WaveStage>> levelWaves;  // optional
    std::vector<eng::Vector3> pickupPoints;          // optional
};

// The whole description; nothing, with `error` naming the field, when any part is malformed.
std::optional<SurvivalWaves> parse_survival_waves(const nlohmann::json& j, std::string& error);

// The authored file, read when asked (empty lists, after an error naming the file, when it is
// unusable: the spawner then stays idle).
SurvivalWaves load_survival_waves();
