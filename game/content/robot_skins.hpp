#pragma once
// The twelve robots' skins and selection figures, authored in assets/robots/robots.json. A skin
// is colours and a pattern; the textures are painted from it when first asked for
// (skin_textures.hpp).
//
// {"robots": [{"name", "info", "colors": {"primary", "secondary", "accent", "frame"},
//   "pattern": {"kind": "panels" | "stripes" | "camouflage" | "hazard", "scale": 1..8},
//   "car", "Speed", "Handling", "Acceleration" (0..100), "Price_Coins"}]}
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"

enum class SkinPattern { panels, stripes, camouflage, hazard };

struct RobotSkin {
    std::string name;
    std::string info;
    eng::Color primary;    // the armour
    eng::Color secondary;  // the pattern drawn over it
    eng::Color accent;     // visors, lights, the snake's belly
    eng::Color frame;      // joints and the frame under the armour
    SkinPattern pattern = SkinPattern::panels;
    int pattern_scale = 3;  // how many bands, panels or blots across a face
    eng::Color car;
    int Speed = 0;
    int Handling = 0;
    int Acceleration = 0;
    int Price_Coins = 0;
};

// The robots the game has; model number = robot index modulo robot_models.
inline constexpr int robot_count = 12;
inline constexpr int robot_models = 3;

// One robot object; nothing, with `error` naming the field, when it is malformed.
std::optional<RobotSkin> parse_robot_skin(const nlohmann::json& entry, std::string& error);

// The authored robots, read once per process, in robot index order. An entry that cannot be
// read is logged as an error naming the file and entry and replaced by a plain grey skin, so
// the robots after it keep their indexes.
const std::vector<RobotSkin>& robot_skins();
