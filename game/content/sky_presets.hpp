#pragma once
// The skies a level can be played under, authored in assets/skies/skies.json. A preset sets
// everything the sky lights together: the sky material (zenith, horizon, below-horizon and sun
// colours), the sun (direction, colour, intensity, shadow strength), the hemisphere ambient and
// the fog, whose colour is the horizon's so that the ground fades into the sky with no edge.
//
// {"skies": [{"name", "sky": {"top", "horizon", "ground", "sun", "sun_size", "exposure"},
//   "sun": {"pitch", "yaw", "color", "intensity", "shadow_strength"},
//   "ambient": {"sky", "ground", "intensity"}, "fog": {"density", "color" (optional)}}]}
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/material.hpp"

struct SkyPreset {
    std::string name;
    eng::MaterialPtr material;             // "Skybox/Procedural", named like the preset
    eng::Vector2 sun_angles{50.0f, 0.0f};  // pitch (down from the horizon) and yaw, degrees
    eng::Color sun_color = eng::colors::white;
    float sun_intensity = 1.0f;
    float shadow_strength = 0.8f;
    eng::Color ambient_sky = eng::colors::white;
    eng::Color ambient_ground = eng::colors::black;
    float ambient_intensity = 1.0f;
    eng::Color fog_color = eng::colors::white;
    float fog_density = 0.004f;
};

// One preset object; nothing, with `error` naming the field, when it is malformed.
std::optional<SkyPreset> parse_sky_preset(const nlohmann::json& entry, std::string& error);
// The authored presets, read once per process; a preset that cannot be read is logged as an
// error naming the file and the entry and left out.
const std::vector<SkyPreset>& sky_presets();

// Puts the preset's sky, sun, ambient light and fog into the current world (the sun is the
// render settings' sun, else the first directional light; none: only the rest is set).
void apply_sky_preset(const SkyPreset& preset);
// Applies the preset whose material `sky` is; false (nothing changed) for any other material.
bool apply_sky(const eng::MaterialPtr& sky);
