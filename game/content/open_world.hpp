#pragma once
// Free mode's open world as authored in assets/levels/open_world.json: streets, buildings, parks
// with trees, benches, paths and water with fish, parked traffic cars, and the mission markers
// with their instruction texts. docs/levels.md describes the file.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "game/content/level_content.hpp"

// A flat strip on the ground: `centre` is x, z; the strip runs `length` along its yaw.
struct OpenWorldStrip {
    std::string name;
    eng::Vector2 centre{0.0f};
    float length = 0.0f;
    float width = 0.0f;
    float yaw = 0.0f;  // degrees; 0 runs along z, 90 along x
};

// A street's pavements, one either side of its road.
inline constexpr float open_world_pavement_width = 3.0f;

// The ground the streets cover with their roads and pavements, as rectangles of X and Z; a street
// that does not run along an axis is left out (it is drawn over the grass instead).
std::vector<eng::Rect> street_footprints(const std::vector<OpenWorldStrip>& streets);

struct OpenWorldBuilding {
    eng::Vector3 base{0.0f};  // the middle of its footprint on the ground
    eng::Vector3 size{1.0f};
    eng::Color color = eng::colors::white;
};

struct OpenWorldTree {
    eng::Vector3 position{0.0f};
    float height = 6.0f;
};

struct OpenWorldWater {
    eng::Vector3 centre{0.0f};
    eng::Vector2 size{1.0f};
    int fish = 0;
};

struct OpenWorldPark {
    std::string name;
    eng::Vector2 centre{0.0f};
    eng::Vector2 size{1.0f};
    std::vector<OpenWorldTree> trees;
    std::vector<OpenWorldStrip> paths;
    std::vector<AuthoredPlace> benches;
    std::vector<OpenWorldWater> water;
};

struct OpenWorldCar {
    int model = 0;  // 0..2
    eng::Vector3 position{0.0f};
    float yaw = 0.0f;
};

struct OpenWorldMarker {
    int LevelNum = 0;  // the mission it offers: free-mode level entry LevelNum - 1
    eng::Vector3 position{0.0f};
    std::string text;  // shown in the mission's instruction box
};

struct OpenWorldLayout {
    std::string freeModeIns;
    std::vector<OpenWorldStrip> streets;
    std::vector<OpenWorldBuilding> buildings;
    std::vector<OpenWorldPark> parks;
    std::vector<OpenWorldCar> traffic;
    std::vector<OpenWorldMarker> markers;
};

// Reads the layout; an entry that is malformed is logged with the file, the list and its index,
// and left out. A missing or damaged file gives an empty world, with an error.
OpenWorldLayout parse_open_world(const nlohmann::json& j, const std::string& where);
OpenWorldLayout load_open_world();

// The missions of free mode (assets/levels/free_missions.json, the level format): mission n is
// entry n - 1. Entries that cannot be read are logged and left empty.
std::vector<std::optional<AuthoredLevel>> load_free_missions();
