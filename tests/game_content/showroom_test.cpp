/*
 * Checks the showroom from its authored look to the built scene. parse_showroom is tried on
 * spoiled copies of a valid document, make_stage_floor is judged by the vertex colours of its
 * mesh, and build_showroom is run for a few frames at low quality to inspect light, fog and the
 * robot's shadow. The quality level is shared state that outlives the world, so the test that
 * overrides it also clears the override.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_settings.hpp"
#include "game/content/showroom.hpp"
#include "game/content/stage_floor.hpp"

using nlohmann::json;

namespace {

// A complete look that serves as the base for the refusal cases, each of which damages one field
// of a copy.
json stage() {
    return json::parse(R"({
        "stage": {"name": "Sky Stage",
            "sky": {"top": "#101634", "horizon": "#5C5E8C", "ground": "#5C5E8C", "sun": "#FFD8B0",
                    "sun_size": 0.0, "exposure": 1.0},
            "sun": {"pitch": 56, "yaw": 30, "color": "#FFE8CC", "intensity": 0.95,
                    "shadow_strength": 0.75},
            "ambient": {"sky": "#8E9CCB", "ground": "#5E5266", "intensity": 1.0},
            "fog": {"density": 0.042}},
        "floor": {"slab": "#4A5066", "seam": "#2C303E"},
        "panels": {"tint": "#2E3446", "glow": "#3FC8FF"},
        "rim_light": {"color": "#58CFFF", "intensity": 1.4, "range": 7.0}})");
}

TEST(Showroom, TheAuthoredLookLoads) {
    const std::optional<ShowroomLook>& look = showroom_look();
    // The look is optional, so a file that failed to load has to stop the test here, before the
    // fog is read.
    ASSERT_TRUE(look);
    EXPECT_GT(look->stage.fog_density, 0.0f) << "the floor's far edge is hidden by fog";
}

// The slabs' rim has the plain floor's colour, so no edge shows where one meets the other; the
// seams and the lit middle stand out from it.
TEST(StageFloor, TheRimIsThePlainColourAndTheMiddleShowsSeamsAndLight) {
    StageFloorLook look;
    // Colours are set by hand, which keeps the thresholds below independent of the authored look.
    look.slab = {0.3f, 0.32f, 0.4f, 1.0f};
    look.seam = {0.1f, 0.1f, 0.12f, 1.0f};
    const eng::MeshPtr mesh = make_stage_floor(look);
    const float half = look.half_size();
    int rim = 0, seams = 0, brighter = 0;
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const eng::Vector3& p = mesh->positions[i];
        const eng::Color& c = mesh->colors[i];
        // The floor is a square centred on the origin, so the larger of |x| and |z| tells how far
        // out a vertex lies. The small allowance absorbs float rounding.
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), half + 1e-4f);
        // Vertices in the outermost 0.05 count as rim and must match the slab colour to within
        // 0.01.
        if (std::max(std::abs(p.x), std::abs(p.z)) > half - 0.05f) {
            ++rim;
            EXPECT_NEAR(c.r, look.slab.r, 0.01f) << p.x << ", " << p.z;
            EXPECT_NEAR(c.b, look.slab.b, 0.01f) << p.x << ", " << p.z;
        } else if (std::hypot(p.x, p.z) < half * 0.3f) {
            // With the slab's red at 0.3, a vertex below 0.18 counts as seam, which the seam's 0.1
            // allows for, and one above 0.315 counts as lit. Vertices between the middle and the
            // rim are not judged by colour.
            seams += c.r < look.slab.r * 0.6f ? 1 : 0;
            brighter += c.r > look.slab.r * 1.05f ? 1 : 0;
        }
    }
    // Without this count the rim's colour checks would pass on a mesh that has no vertices there.
    EXPECT_GT(rim, 0);
    EXPECT_GT(seams, 0);
    EXPECT_GT(brighter, 0);
}

// Covers a missing section, a negative intensity, a number and a plain word where a colour
// belongs, and a light range of 0. The message must contain the dotted path to the field.
TEST(Showroom, AMalformedLookIsRefusedNamingTheField) {
    const std::pair<void (*)(json&), const char*> cases[] = {
        {[](json& j) { j.erase("floor"); }, "missing field floor"},
        {[](json& j) { j["stage"]["sun"]["intensity"] = -1; }, "sun.intensity"},
        {[](json& j) { j["floor"]["seam"] = 4; }, "floor.seam"},
        {[](json& j) { j["panels"]["glow"] = "bright"; }, "panels.glow"},
        {[](json& j) { j["rim_light"]["range"] = 0; }, "rim_light.range"},
    };
    for (const auto& [spoil, field] : cases) {
        json j = stage();
        spoil(j);
        std::string error;
        EXPECT_FALSE(parse_showroom(j, error)) << field;
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
}

// The stage built headless: the sun casts the shadow map, the fog hides the floor before its
// edge, and at the quality without a shadow map the robot's round shadow lies on the turntable.
TEST(Showroom, TheFloorEndsInFogAndTheRobotsShadowLiesOnTheTurntable) {
    eng::World world;
    // Set before the stage is built and the frames run, since the round shadow is expected at this
    // level.
    eng::QualitySettings::override_level(eng::QualityLevel::low);
    const ShowroomView view = showroom_views::player_selection;
    eng::GameObject* stand = build_showroom(view);
    eng::GameObject* robot = eng::GameObject::create("Robot", stand);
    // Puts the robot's origin on the turntable's surface, the height the shadow is compared with
    // further down.
    robot->transform().set_local_position({0.0f, turntable_top, 0.0f});
    add_turntable_shadow(*robot);
    for (int i = 0; i < 3; ++i)
        world.frame(1.0 / 60.0);

    const eng::RenderSettings& rs = eng::RenderSettings::current();
    ASSERT_NE(rs.sun.get(), nullptr);
    EXPECT_EQ(rs.sun->shadows, eng::LightShadows::soft);
    EXPECT_EQ(rs.ambient_mode, eng::AmbientMode::hemisphere);
    ASSERT_TRUE(rs.fog);
    // Where the floor ends the fog leaves less than 1% of it.
    const eng::Bounds floor =
        eng::GameObject::find("Floor Beyond")->get_component<eng::MeshRenderer>()->bounds();
    // Measures from the camera's eye to the floor's edges towards +z and -x and keeps the shorter
    // distance, where the fog is thinnest.
    const float nearest_edge = std::min(floor.max().z - view.eye.z, view.eye.x - floor.min().x);
    // Squared exponential fog: what remains visible is exp(-k * k), with k as density times
    // distance. Less than 1% needs k above about 2.15, so a density of 0.042 would need the edge
    // to be some 51 m away. Thinner fog or a smaller floor can break this.
    const float k = rs.fog_density * nearest_edge;
    EXPECT_LT(std::exp(-k * k), 0.01f) << "edge " << nearest_edge << " m away";

    eng::GameObject* blob = eng::GameObject::find("Blob Shadow");
    // Checked first, because the renderer and transform are read through this pointer.
    ASSERT_NE(blob, nullptr);
    EXPECT_TRUE(blob->get_component<eng::MeshRenderer>()->enabled());
    EXPECT_NEAR(blob->transform().position().y, turntable_top, 0.05f);
    // An empty value removes the override, so the low level does not carry over into tests that
    // run later in the same process.
    eng::QualitySettings::override_level(std::nullopt);
}

}  // namespace
