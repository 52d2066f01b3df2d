/*
 * Assembles a mission marker: the root carries the trigger sphere, the start point and the minimap
 * icon, while the ring and the flare hang below it as children. The ring's texture is computed per
 * pixel in white and gets its green from the material, which is built once and shared between
 * markers. Trigger and ring are both sized from mission_marker_radius, so they change together.
 */
#include "game/content/mission_marker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/texture.hpp"
#include "game/content/hud_icons.hpp"
#include "game/level/level_start_point.hpp"

namespace {

// A soft bright ring on a clear ground, white to be tinted.
eng::TexturePtr ring_texture() {
    constexpr int n = 128;
    auto tex = std::make_shared<eng::Texture>("Mission Ring", n, n, eng::Color(1, 1, 1, 0));
    // The centre lies between the two middle pixels, at 63.5, which makes r about 0 there, 1 at
    // the middle of an edge and about 1.41 in a corner.
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float r = std::hypot(x - c, y - c) / c;
            // A bell curve that peaks at r = 0.86. At r = 1 it has dropped to exp(-4), about 0.02,
            // so the ring fades out before the plane's edge would cut it.
            const float band = std::exp(-std::pow((r - 0.86f) / 0.07f, 2.0f));
            // A faint disc inside the ring, rising to about 0.15 beside it. There band + fill
            // exceeds 1, hence the clamp.
            const float fill = r < 0.86f ? 0.18f * r : 0.0f;
            tex->set_pixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(band + fill, 0.0f, 1.0f)});
        }
    tex->filter = eng::FilterMode::mipmapped;
    return tex;
}

const eng::MaterialPtr& ring_material() {
    static const eng::MaterialPtr m = [] {
        auto mat = std::make_shared<eng::Material>("Mission Ring", "Unlit/Transparent");
        mat->set_main_texture(ring_texture());
        mat->set_color({0.35f, 1.0f, 0.4f, 0.9f});
        mat->set_transparent(true);
        return mat;
    }();
    return m;
}

}  // namespace

eng::GameObject* build_mission_marker() {
    eng::GameObject* marker = eng::GameObject::create("MissionMarker");
    auto* trigger = marker->add_component<eng::SphereCollider>();
    trigger->set_radius(mission_marker_radius);
    // Raised by 1, the sphere of radius 2 meets the marker's ground level at sqrt(4 - 1), about
    // 1.73 out, close to the ring's brightest line at 0.86 * 2 = 1.72.
    trigger->set_center({0.0f, 1.0f, 0.0f});
    trigger->set_trigger(true);
    marker->add_component<LevelStartPoint>();
    auto* map = marker->add_component<eng::MinimapMarker>();
    map->icon = hud_icons::get("Flag");
    map->color = {0.2f, 1.0f, 0.3f, 1.0f};

    eng::GameObject* ring = eng::GameObject::create("Ring", marker);
    // Lifted a little so that the ring does not share a plane with ground at the marker's height
    // and flicker against it.
    ring->transform().set_local_position({0.0f, 0.04f, 0.0f});
    static const eng::MeshPtr plane =
        eng::make_plane(eng::Vector2{2.0f * mission_marker_radius}, 1);
    ring->add_component<eng::MeshFilter>()->set_mesh(plane);
    auto* look = ring->add_component<eng::MeshRenderer>();
    look->set_shared_material(ring_material());
    look->cast_shadows = false;

    eng::World& world = eng::World::current();
    if (world.has_prefab("MissionFlare"))
        world.instantiate("MissionFlare", {}, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                          &marker->transform());
    return marker;
}
