/*
 * Turns authored sky entries into SkyPreset values with ready-made materials and writes a chosen
 * one into the current render settings and sun. Each entry is parsed on its own, with a Malformed
 * exception turned into an empty result and an error text, so one bad entry does not cost the
 * others. The loaded list is kept for the process, and apply_sky relies on that: it recognises a
 * preset by its material pointer.
 */
#include "game/content/sky_presets.hpp"

#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

using nlohmann::json;

namespace {

constexpr const char* sky_file = "skies/skies";

SkyPreset read_preset(const JsonReader& r) {
    SkyPreset p;
    p.name = r.string("name");
    const JsonReader sky = r.child("sky");
    // Kept in a local because it also serves as the fog colour when the entry gives none.
    const eng::Color horizon = sky.color("horizon");
    p.material = std::make_shared<eng::Material>(p.name, "Skybox/Procedural");
    p.material->set_color("_SkyColor", sky.color("top"));
    p.material->set_color("_HorizonColor", horizon);
    p.material->set_color("_GroundColor", sky.color("ground"));
    p.material->set_color("_SunColor", sky.color("sun"));
    p.material->set_float("_SunSize", sky.number("sun_size", 0.0f, 30.0f));
    p.material->set_float("_Exposure", sky.number("exposure", 0.0f, 8.0f));

    const JsonReader sun = r.child("sun");
    p.sun_angles = {sun.number("pitch", -90.0f, 90.0f), sun.number("yaw", -360.0f, 360.0f)};
    p.sun_color = sun.color("color");
    p.sun_intensity = sun.number("intensity", 0.0f, 8.0f);
    p.shadow_strength = sun.number("shadow_strength", 0.0f, 1.0f);

    const JsonReader ambient = r.child("ambient");
    p.ambient_sky = ambient.color("sky");
    p.ambient_ground = ambient.color("ground");
    p.ambient_intensity = ambient.number("intensity", 0.0f, 8.0f);

    const JsonReader fog = r.child("fog");
    p.fog_density = fog.number("density", 0.0f, 1.0f);
    p.fog_color = fog.color_or("color", horizon);
    return p;
}

std::vector<SkyPreset> load_presets() {
    std::vector<SkyPreset> out;
    std::string damage;
    const std::optional<json> j = read_authored_json(sky_file, "skies", true, damage);
    if (!j) {
        eng::log::errorf("Sky presets {}.json refused: {}", sky_file, damage);
        // The empty list is cached by sky_presets, so a failed read is not tried again in this
        // process.
        return out;
    }
    const json& skies = (*j)["skies"];
    for (std::size_t i = 0; i < skies.size(); ++i) {
        std::string error;
        // Refused entries leave no gap: if entry 1 of three fails, entry 2 of the file ends up at
        // index 1 of the list.
        std::optional<SkyPreset> p = parse_sky_preset(skies[i], error);
        if (p)
            out.push_back(std::move(*p));
        else
            eng::log::errorf("Sky presets {}.json entry {} refused: {}", sky_file, i, error);
    }
    return out;
}

// The settings' own sun wins over the search, so a caller with several directional lights can
// choose by setting it first, as the showroom does. A light found by the search is not stored in
// the settings.
eng::Light* scene_sun() {
    eng::RenderSettings& rs = eng::RenderSettings::current();
    if (eng::Light* sun = rs.sun.get())
        return sun;
    for (eng::Light* light : eng::RenderSystem::current().lights())
        if (light->type == eng::LightType::directional)
            return light;
    return nullptr;
}

}  // namespace

std::optional<SkyPreset> parse_sky_preset(const json& entry, std::string& error) {
    try {
        return read_preset(JsonReader(entry, "", "sky"));
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

const std::vector<SkyPreset>& sky_presets() {
    static const std::vector<SkyPreset> presets = load_presets();
    return presets;
}

void apply_sky_preset(const SkyPreset& p) {
    eng::RenderSettings& rs = eng::RenderSettings::current();
    // The preset's own material goes in, not a copy, so changing it through the settings would
    // also change the preset.
    rs.skybox = p.material;
    rs.ambient_mode = eng::AmbientMode::hemisphere;
    rs.ambient_sky_color = p.ambient_sky;
    rs.ambient_ground_color = p.ambient_ground;
    rs.ambient_intensity = p.ambient_intensity;
    // Overrides whatever fog switch was set before; a density of 0 turns fog off while the other
    // fog fields are still written.
    rs.fog = p.fog_density > 0.0f;
    rs.fog_mode = eng::FogMode::exponential_squared;
    rs.fog_density = p.fog_density;
    rs.fog_color = p.fog_color;
    if (eng::Light* sun = scene_sun()) {
        sun->transform().set_rotation(eng::euler(p.sun_angles.x, p.sun_angles.y, 0.0f));
        sun->color = p.sun_color;
        sun->intensity = p.sun_intensity;
        sun->shadows = eng::LightShadows::soft;
        sun->shadow_strength = p.shadow_strength;
    }
}

bool apply_sky(const eng::MaterialPtr& sky) {
    // Compares pointers, not colours: an equal-looking copy does not match, nor does the material
    // of a preset parsed outside this list, such as the showroom's stage.
    for (const SkyPreset& p : sky_presets())
        if (p.material == sky) {
            apply_sky_preset(p);
            return true;
        }
    return false;
}
