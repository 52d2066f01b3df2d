#pragma once
// The town's districts, authored in assets/levels/districts.json (format in docs/levels.md): each
// a layout of its own round a centre on the ground (buildings, cover, raised decks, landmarks),
// named as the levels name them ("Depot", "Bridge", ...; survival's arenas are districts too).
// A level plays in the district its `district` field names; the gameplay scene builds that one
// as solid scenery before it bakes the navigation mesh.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector.hpp"
#include "game/content/level_content.hpp"

// A part of a district: a prop placed relative to the district's centre (x and z; y as given);
// `solid` parts stand in the way and block shots, the others are decoration.
struct DistrictPart {
    AuthoredProp prop;
    bool solid = true;
};

struct AuthoredDistrict {
    std::string name;
    eng::Vector2 centre{0.0f};  // x, z on the ground
    std::vector<DistrictPart> parts;
};

// One district entry; nothing, with `error` naming the field, when it is malformed.
std::optional<AuthoredDistrict> parse_district(const nlohmann::json& entry, std::string& error);

// The authored districts, read once per process; a refused entry is logged as an error naming
// the file, its index and the field, and left out.
const std::vector<AuthoredDistrict>& town_districts();

// The district named `name`, or null (after an error naming the level, once) when none is.
const AuthoredDistrict* district_named(const std::string& name);
