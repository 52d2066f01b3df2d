/*
 * Checks how sky presets are read from JSON and put to use. The shipped presets must load in a
 * fixed order; copies of one good description, each damaged in one place, must be refused with an
 * error that names the place; and an applied preset must reach both the global render settings and
 * the scene's light. parse_sky_preset returns an empty optional on failure and writes the reason
 * into its second argument.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"
#include "game/content/sky_presets.hpp"

using nlohmann::json;

namespace {

// Each call parses a new object, so a test can damage its copy without touching the next case.
json day() {
    return json::parse(R"({"name": "Sky Test",
        "sky": {"top": "#3A72D0", "horizon": "#C7DAEC", "ground": "#9FB0B8", "sun": "#FFF4DD",
                "sun_size": 2.2, "exposure": 1.0},
        "sun": {"pitch": 52, "yaw": -35, "color": "#FFF1D8", "intensity": 1.0,
                "shadow_strength": 0.78},
        "ambient": {"sky": "#8598B8", "ground": "#6B6152", "intensity": 1.0},
        "fog": {"density": 0.0042}})");
}

TEST(SkyPresets, TheAuthoredSkiesAllLoad) {
    const char* const names[] = {"Sky Day", "Sky Dusk", "Sky Night", "Sky Overcast"};
    // An assert, because a shorter list would be indexed out of range below.
    ASSERT_EQ(sky_presets().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(sky_presets()[i].name, names[i]);
    for (const SkyPreset& p : sky_presets())
        EXPECT_EQ(p.material->shader(), "Skybox/Procedural");
}

TEST(SkyPresets, AMalformedPresetIsRefusedNamingTheField) {
    const std::pair<void (*)(json&), const char*> cases[] = {
        {[](json& j) { j.erase("sun"); }, "missing field sun"},
        {[](json& j) { j["sky"]["horizon"] = "blue"; }, "sky.horizon"},
        {[](json& j) { j["sun"]["intensity"] = -1; }, "sun.intensity"},
        {[](json& j) { j["fog"]["density"] = "thick"; }, "fog.density"},
        {[](json& j) { j["ambient"]["sky"] = 3; }, "ambient.sky"},
        {[](json& j) { j = json::array(); }, "sky: expected an object"},
    };
    for (const auto& [spoil, field] : cases) {
        json j = day();
        spoil(j);
        std::string error;
        EXPECT_FALSE(parse_sky_preset(j, error)) << field;
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
}

TEST(SkyPresets, ApplyingSetsSunAmbientAndFogTogetherWithTheHorizonAsFog) {
    eng::World world;
    std::string error;
    const std::optional<SkyPreset> p = parse_sky_preset(day(), error);
    ASSERT_TRUE(p) << error;
    eng::Light* sun = eng::GameObject::create("Sun")->add_component<eng::Light>();
    apply_sky_preset(*p);
    const eng::RenderSettings& rs = eng::RenderSettings::current();
    EXPECT_EQ(rs.skybox, p->material);
    EXPECT_EQ(rs.ambient_mode, eng::AmbientMode::hemisphere);
    EXPECT_EQ(rs.ambient_ground_color.to_hex(), "#6B6152FF");
    EXPECT_TRUE(rs.fog);
    // The fog block gives just a density; its colour comes from sky.horizon, with the alpha digits
    // added by to_hex.
    EXPECT_EQ(rs.fog_color.to_hex(), "#C7DAECFF");
    EXPECT_EQ(sun->shadows, eng::LightShadows::soft);
    EXPECT_FLOAT_EQ(sun->shadow_strength, 0.78f);
    // Pitched 52 degrees down: the light travels downwards.
    EXPECT_NEAR(sun->direction().y, -std::sin(glm::radians(52.0f)), 1e-4f);
    // Sharing the shader is not enough: this material belongs to no preset, so apply_sky returns
    // false.
    EXPECT_FALSE(apply_sky(std::make_shared<eng::Material>("Other", "Skybox/Procedural")));
}

}  // namespace
