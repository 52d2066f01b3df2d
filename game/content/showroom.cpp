#include "game/content/showroom.hpp"

#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "game/camera/blob_shadow.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"
#include "game/content/stage_floor.hpp"
#include "game/core/layers.hpp"

using eng::GameObject;
using eng::Vector3;
using nlohmann::json;

namespace {

constexpr const char* showroom_file = "frontend/showroom";
const eng::Color gold{0.98f, 0.76f, 0.18f, 1.0f};
const eng::Color turntable_grey{0.3f, 0.32f, 0.38f, 1.0f};

// The floor reaches past the point where the fog has hidden it.
constexpr float floor_size = 160.0f;
// Panels stand this far behind the turntable's centre, spread over this arc either side.
constexpr float panel_radius = 13.0f;
constexpr float panel_arc = 44.0f;
constexpr int panel_count = 7;
const Vector3 panel_size{2.8f, 6.5f, 0.4f};

ShowroomLook read_look(const JsonReader& r) {
    ShowroomLook look;
    std::string error;
    std::optional<SkyPreset> stage = parse_sky_preset(r.at("stage"), error);
    if (!stage)
        r.field_fail("stage", error);
    look.stage = std::move(*stage);
    const JsonReader floor = r.child("floor");
    look.floor_slab = floor.color("slab");
    look.floor_seam = floor.color("seam");
    const JsonReader panels = r.child("panels");
    look.panel_tint = panels.color("tint");
    look.panel_glow = panels.color("glow");
    const JsonReader rim = r.child("rim_light");
    look.rim_color = rim.color("color");
    look.rim_intensity = rim.number("intensity", 0.0f, 8.0f);
    look.rim_range = rim.number("range", 0.1f, 100.0f);
    return look;
}

std::optional<ShowroomLook> load_look() {
    std::string damage;
    const std::optional<json> j = read_authored_json(showroom_file, "stage", false, damage);
    if (!j) {
        eng::log::errorf("Showroom: {}.json refused: {}; drawn in plain colours", showroom_file,
                         damage);
        return std::nullopt;
    }
    std::string error;
    std::optional<ShowroomLook> look = parse_showroom(*j, error);
    if (!look)
        eng::log::errorf("Showroom: {}.json refused: {}; drawn in plain colours", showroom_file,
                         error);
    return look;
}

eng::MaterialPtr plain(const std::string& name, const eng::Color& color) {
    auto m = std::make_shared<eng::Material>(name);
    m->set_color(color);
    return m;
}

GameObject* shape(const std::string& name, GameObject* parent, const eng::MeshPtr& mesh,
                  const Vector3& position, eng::MaterialPtr m) {
    GameObject* obj = GameObject::create(name, parent);
    obj->transform().set_local_position(position);
    obj->add_component<eng::MeshFilter>()->set_mesh(mesh);
    obj->add_component<eng::MeshRenderer>()->set_shared_material(std::move(m));
    return obj;
}

// An upright cylinder of this radius from `bottom` to `top` above the parent's origin.
GameObject* disc(const std::string& name, GameObject* parent, float radius, float bottom, float top,
                 eng::MaterialPtr m) {
    static const eng::MeshPtr mesh = eng::make_cylinder(0.5f, 1.0f, 32);
    GameObject* obj = shape(name, parent, mesh, {0.0f, (bottom + top) / 2.0f, 0.0f}, std::move(m));
    obj->transform().set_local_scale({radius * 2.0f, top - bottom, radius * 2.0f});
    return obj;
}

void light_showroom(const std::optional<ShowroomLook>& look, const ShowroomView& view) {
    eng::RenderSettings& settings = eng::RenderSettings::current();
    GameObject* sun_object = GameObject::create("Directional Light");
    auto* sun = sun_object->add_component<eng::Light>();
    settings.sun = eng::Ref<eng::Light>(sun);
    if (!look) {
        sun_object->transform().set_rotation(eng::euler(36.0f, 28.0f, 0.0f));
        settings.ambient_light = {0.4f, 0.4f, 0.48f, 1.0f};
        return;
    }
    apply_sky_preset(look->stage);
    // Behind the robot and above it, so its outline catches the light the camera's side misses.
    GameObject* rim = GameObject::create("Rim Light");
    rim->transform().set_position(view.stand + Vector3{-1.6f, 2.8f, 2.2f});
    auto* light = rim->add_component<eng::Light>();
    light->type = eng::LightType::point;
    light->color = look->rim_color;
    light->intensity = look->rim_intensity;
    light->range = look->rim_range;
}

void camera(const ShowroomView& view) {
    GameObject* obj = GameObject::create("Main Camera");
    obj->set_tag("MainCamera");
    obj->transform().set_position(view.eye);
    obj->transform().set_rotation(eng::euler(view.pitch, 0.0f, 0.0f));
    obj->add_component<eng::Camera>()->near_clip_plane = 0.1f;
    obj->add_component<eng::AudioListener>();
}

void floor(const std::optional<ShowroomLook>& look, const ShowroomView& view) {
    StageFloorLook slabs;
    if (look) {
        slabs.slab = look->floor_slab;
        slabs.seam = look->floor_seam;
    } else {
        slabs.slab = {0.2f, 0.22f, 0.28f, 1.0f};
        slabs.seam = slabs.slab * 0.7f;
    }
    GameObject* obj = shape("Floor", nullptr, make_stage_floor(slabs),
                            {view.stand.x, 0.0f, view.stand.z}, plain("Floor", eng::colors::white));
    obj->get_component<eng::MeshRenderer>()->cast_shadows = false;
    // The plain floor beyond, a hair lower and reaching under the slabs' rim so that no crack
    // shows between them; cells of 12 m, across which fog worked out per vertex changes little.
    const float h = slabs.half_size() - 0.05f;
    shape("Floor Beyond", obj,
          eng::make_plane_with_holes(eng::Vector2{floor_size}, 12.0f,
                                     {eng::Rect(-h, -h, 2.0f * h, 2.0f * h)}),
          {0.0f, -0.003f, 0.0f}, plain("Floor Beyond", slabs.slab))
        ->get_component<eng::MeshRenderer>()
        ->cast_shadows = false;
    // A glowing ring on the floor round the turntable.
    if (look)
        disc("Floor Ring", obj, 1.6f, 0.0f, 0.02f, [&] {
            eng::MaterialPtr m = plain("Floor Ring", look->panel_tint);
            m->set_color("_EmissionColor", look->panel_glow * 0.3f);
            return m;
        }());
}

// Tall bevelled panels in an arc behind the turntable, each with a glowing strip, fading into
// the fog; between and beside them the floor runs on to the horizon.
void panels(const std::optional<ShowroomLook>& look, const ShowroomView& view) {
    GameObject* arc = GameObject::create("Backdrop");
    arc->transform().set_position(view.stand);
    const eng::Color tint = look ? look->panel_tint : eng::Color{0.18f, 0.2f, 0.26f, 1.0f};
    // Plain paint: in the fog a texture would hardly show, and sampling one over so much of the
    // screen costs a software rasteriser a third of its frame.
    const eng::MaterialPtr wall = plain("Backdrop Panel", tint);
    eng::MaterialPtr glow = plain("Backdrop Glow", eng::colors::black);
    if (look)
        glow->set_color("_EmissionColor", look->panel_glow);
    eng::BevelledBoxOptions bevel;
    bevel.bevel = 0.08f;
    const eng::MeshPtr slab = eng::make_bevelled_box(panel_size, bevel);
    const eng::MeshPtr strip = eng::make_box({0.12f, panel_size.y - 1.2f, 0.05f});
    for (int i = 0; i < panel_count; ++i) {
        const float yaw = -panel_arc + 2.0f * panel_arc * static_cast<float>(i) /
                                           static_cast<float>(panel_count - 1);
        const float a = glm::radians(yaw);
        GameObject* p = shape(
            "Panel" + std::to_string(i), arc, slab,
            {std::sin(a) * panel_radius, panel_size.y / 2.0f, std::cos(a) * panel_radius}, wall);
        // Facing the turntable. Their shadows would fall behind them, out of sight, so they cast
        // none and leave the shadow map to the robot.
        p->transform().set_local_rotation(eng::euler(0.0f, yaw, 0.0f));
        p->get_component<eng::MeshRenderer>()->cast_shadows = false;
        shape("Strip", p, strip, {0.0f, 0.0f, -panel_size.z / 2.0f - 0.02f}, glow)
            ->get_component<eng::MeshRenderer>()
            ->cast_shadows = false;
    }
}

GameObject* turntable(const ShowroomView& view) {
    GameObject* stand = GameObject::create("Turntable");
    stand->transform().set_position(view.stand);
    // A gold rim showing round the edge of the darker top.
    disc("Rim", stand, 1.4f, 0.0f, 0.16f, plain("Turntable Rim", gold));
    GameObject* top =
        disc("Top", stand, 1.32f, 0.02f, turntable_top, plain("Turntable Top", turntable_grey));
    // What the robots' round shadows rest on.
    top->set_layer(Layers::Environment);
    top->add_component<eng::BoxCollider>()->set_size(Vector3{1.0f});
    return stand;
}

}  // namespace

std::optional<ShowroomLook> parse_showroom(const json& j, std::string& error) {
    try {
        return read_look(JsonReader(j, "", "showroom"));
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

const std::optional<ShowroomLook>& showroom_look() {
    static const std::optional<ShowroomLook> look = load_look();
    return look;
}

GameObject* build_showroom(const ShowroomView& view) {
    const std::optional<ShowroomLook>& look = showroom_look();
    eng::RenderSettings::current().fog = false;
    light_showroom(look, view);
    camera(view);
    floor(look, view);
    panels(look, view);
    return turntable(view);
}

void add_turntable_shadow(GameObject& robot) {
    add_blob_shadow(robot, 0.75f, Layers::mask(Layers::Environment));
}
