#pragma once
// Where the player starts, authored in assets/levels/spawn_points.json:
// {"spawnpoints": [{"name": "...", "position": [x, y, z]}, ...]}, element n for level number n
// (career and first-person levels 1 to 20; survival starts at element 1) and element 0 for free
// mode. An entry that cannot be read is logged as an error naming the file and entry and left
// empty, so the entries after it keep their numbers.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector.hpp"

struct SpawnPlace {
    std::string name;
    eng::Vector3 position{0.0f};
};

// One entry; nothing, with `error` naming the field, when it is malformed.
std::optional<SpawnPlace> parse_spawn_place(const nlohmann::json& entry, std::string& error);

// The authored places, read once per process (empty, with an error, when the file is unusable).
const std::vector<std::optional<SpawnPlace>>& player_spawn_places();
