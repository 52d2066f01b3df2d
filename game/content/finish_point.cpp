/*
 * Builds the finish marker from generated meshes and textures: a tube, a flat pool and a stretched
 * low-polygon sphere under one root object. The root carries the trigger box, its script and the
 * minimap marker, while the children are there for looks. Shapes and materials are made once and
 * shared by later markers. The sizes derive from finish_point_radius, so the visible column stays
 * inside the trigger area when that changes.
 */
#include "game/content/finish_point.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/texture.hpp"
#include "game/camera/object_rotator.hpp"
#include "game/content/hud_icons.hpp"
#include "game/level/finish_point_trigger.hpp"

namespace {

// Violet: no mission flare (green), pickup (gold, red), enemy (red) or the player's blue robot.
constexpr eng::Color beacon_violet{0.62f, 0.25f, 1.0f, 1.0f};
constexpr float column_height = 7.0f;

// An open tube along +Y from 0 to `height`, faced both ways so its far side shows through.
eng::MeshPtr light_tube(float radius, float height, int segments) {
    eng::MeshBuilder b;
    for (int i = 0; i < segments; ++i) {
        // The last segment asks for k equal to `segments`: the same place as k = 0 but with u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        const auto corner = [&](int k, float y, float v) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) /
                            static_cast<float>(segments);
            const eng::Vector3 out{std::cos(a), 0.0f, std::sin(a)};
            return b.add_vertex(out * radius + eng::Vector3{0.0f, y, 0.0f}, out,
                                {static_cast<float>(k) / static_cast<float>(segments), v});
        };
        const auto a = corner(i, 0.0f, 0.0f), t = corner(i, height, 1.0f);
        const auto t2 = corner(i + 1, height, 1.0f), a2 = corner(i + 1, 0.0f, 0.0f);
        // Both quads use the same four vertices, the second in opposite winding, so back-face
        // culling leaves one of them visible from either side.
        b.add_quad(a, t, t2, a2);
        b.add_quad(a, a2, t2, t);
    }
    return b.build("Finish Column");
}

// Bright at the foot, fading out upwards, with faint rings climbing it.
eng::TexturePtr column_texture() {
    constexpr int n = 64;
    auto tex = std::make_shared<eng::Texture>("Finish Column", 2, n, eng::colors::white);
    for (int y = 0; y < n; ++y) {
        // Dividing by n - 1 makes the last row exactly 1, where the fade reaches zero and the
        // column ends without a visible edge.
        const float v = static_cast<float>(y) / (n - 1);
        const float fade = std::pow(1.0f - v, 1.6f);
        // Nine ripples over the height, each swinging between 0.5 and 1. At the foot the alpha is
        // 0.8 x 1 x 1 = 0.8; halfway up it is 0.8 x 0.33 x 0.5, about 0.13.
        const float rings = 0.75f + 0.25f * std::cos(v * 9.0f * 2.0f * std::numbers::pi_v<float>);
        for (int x = 0; x < 2; ++x)
            tex->set_pixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(0.8f * fade * rings, 0.0f, 1.0f)});
    }
    // With a repeating texture, filtering would blend the bright foot into the faded top edge.
    tex->wrap = eng::WrapMode::clamp;
    return tex;
}

// A pool of light on the ground with a sharp rim where the column stands.
eng::TexturePtr pool_texture() {
    constexpr int n = 96;
    auto tex = std::make_shared<eng::Texture>("Finish Pool", n, n, eng::Color(1, 1, 1, 0));
    // 47.5, the middle of an even-sized image, which falls between two pixels and keeps the pool
    // symmetrical.
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float r = std::hypot(x - c, y - c) / c;
            // The rim peaks at 0.62 of the half width. The plane is 2.6 x 1.5 = 3.9 wide, so that
            // is 0.62 x 1.95, about 1.21, against the column's radius of 0.8 x 1.5 = 1.2. Change
            // one of these factors and the others must follow.
            const float rim = std::exp(-std::pow((r - 0.62f) / 0.05f, 2.0f));
            // Zero from r = 1 outwards, so the square's corners stay clear and the plane reads as
            // a disc.
            const float pool = r < 1.0f ? 0.55f * (1.0f - r * r) : 0.0f;
            tex->set_pixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(rim + pool, 0.0f, 1.0f)});
        }
    tex->filter = eng::FilterMode::mipmapped;
    tex->wrap = eng::WrapMode::clamp;
    return tex;
}

// The textures are white and hold their shape in alpha alone; the violet comes from the material's
// colour.
eng::MaterialPtr glow_material(const char* name, eng::TexturePtr texture) {
    auto m = std::make_shared<eng::Material>(name, "Unlit/Transparent");
    m->set_main_texture(std::move(texture));
    m->set_color(beacon_violet);
    m->set_transparent(true);
    return m;
}

eng::GameObject* add_look(const char* name, eng::GameObject* parent, const eng::MeshPtr& mesh,
                          const eng::MaterialPtr& material) {
    eng::GameObject* obj = eng::GameObject::create(name, parent);
    obj->add_component<eng::MeshFilter>()->set_mesh(mesh);
    auto* look = obj->add_component<eng::MeshRenderer>();
    look->set_shared_material(material);
    look->cast_shadows = false;
    return obj;
}

}  // namespace

eng::GameObject* build_finish_point() {
    static const eng::MeshPtr column = light_tube(0.8f * finish_point_radius, column_height, 16);
    static const eng::MeshPtr pool = eng::make_plane(eng::Vector2{2.6f * finish_point_radius}, 1);
    // Four sides round and two rings from tip to tip: a cut diamond.
    static const eng::MeshPtr diamond = eng::make_sphere(0.45f, 4, 2);
    static const eng::MaterialPtr column_look = glow_material("Finish Column", column_texture());
    static const eng::MaterialPtr pool_look = glow_material("Finish Pool", pool_texture());
    static const eng::MaterialPtr diamond_look = [] {
        auto m = std::make_shared<eng::Material>("Finish Diamond", "Unlit/Color");
        m->set_color({0.85f, 0.6f, 1.0f, 1.0f});
        return m;
    }();

    eng::GameObject* point = eng::GameObject::create("FinishPoint");
    auto* trigger = point->add_component<eng::BoxCollider>();
    trigger->set_size({2.0f * finish_point_radius, 3.0f, 2.0f * finish_point_radius});
    // Raised by half its height of 3, so the box stands on the object's origin instead of being
    // half sunk below it.
    trigger->set_center({0.0f, 1.5f, 0.0f});
    trigger->set_trigger(true);
    point->add_component<FinishPointTrigger>();
    auto* map = point->add_component<eng::MinimapMarker>();
    map->icon = hud_icons::get("Pin");
    map->color = beacon_violet;

    add_look("Column", point, column, column_look);
    // Lifted slightly so the pool does not flicker against ground at the same height.
    add_look("Pool", point, pool, pool_look)->transform().set_local_position({0.0f, 0.05f, 0.0f});
    eng::GameObject* gem = add_look("Diamond", point, diamond, diamond_look);
    gem->transform().set_local_position({0.0f, 3.2f, 0.0f});
    // Stretched upwards, the gem reaches 0.45 x 1.7 = 0.765 either way from its centre, so its
    // lower tip hangs at about 2.4.
    gem->transform().set_local_scale({1.0f, 1.7f, 1.0f});
    auto* spin = gem->add_component<ObjectRotator>();
    spin->RotateAxis = Axis::Y;
    spin->RotarSpeed = 90.0f;
    return point;
}
