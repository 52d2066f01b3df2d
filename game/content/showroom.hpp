#pragma once
// The stage the front end shows its robots on, authored in assets/frontend/showroom.json: the
// sky with its sun, hemisphere light and fog (the fields of a sky preset), the colours of the
// floor's slabs and seams, the paint of the panels standing in an arc behind the turntable and of
// their glowing strips, and a rim light behind the robot. The floor runs far into the fog, whose
// colour is the horizon's, so it meets the sky with no edge; the sun comes from over the camera's
// shoulder, the sky and the floor light the sides it misses.
//
// {"stage": {sky preset}, "floor": {"slab", "seam"}, "panels": {"tint", "glow"},
//  "rim_light": {"color", "intensity", "range"}}
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "game/content/sky_presets.hpp"

namespace eng {
class GameObject;
}

struct ShowroomLook {
    SkyPreset stage;
    eng::Color floor_slab = eng::colors::white;
    eng::Color floor_seam = eng::colors::black;
    eng::Color panel_tint = eng::colors::white;
    eng::Color panel_glow = eng::colors::white;
    eng::Color rim_color = eng::colors::white;
    float rim_intensity = 1.0f;
    float rim_range = 7.0f;
};

// Where the camera looks at the turntable from.
struct ShowroomView {
    eng::Vector3 stand;  // the turntable's centre on the floor
    eng::Vector3 eye;    // the camera's position
    float pitch = 0.0f;  // degrees the camera looks down; it faces +Z
};

namespace showroom_views {
// The menu's robot right of the middle, beside the column of buttons.
inline constexpr ShowroomView main_menu{{0.7f, 0.0f, 0.0f}, {0.0f, 1.7f, -5.6f}, 6.0f};
// The robot left of the middle, below the title, between the pager's arrows.
inline constexpr ShowroomView player_selection{{0.0f, 0.0f, 0.0f}, {0.8f, 2.5f, -5.6f}, 12.0f};
}  // namespace showroom_views

// Robots stand on the turntable this high above the floor.
inline constexpr float turntable_top = 0.22f;

// The look from its JSON; nothing, with `error` naming the field, when it is malformed.
std::optional<ShowroomLook> parse_showroom(const nlohmann::json& j, std::string& error);
// The authored look, read once per process; when the file cannot be used the error names it
// and the field, and the stage is built in plain colours under the default sky.
const std::optional<ShowroomLook>& showroom_look();

// The camera, the lights, the floor, the panels and the turntable, seen as `view` says; returns
// the turntable (robots go under it at height turntable_top).
eng::GameObject* build_showroom(const ShowroomView& view);
// The round shadow under a robot standing on the turntable, for the quality without the sun's
// shadow map.
void add_turntable_shadow(eng::GameObject& robot);
