/*
 * Builds see-through water planes that seem to flow because a generated ripple image scrolls
 * across them. The image is painted on first use and shared by all planes, while each plane gets
 * its own material because the repeat count depends on its size. Repeat count and scroll speed are
 * both divided by `ripple_tile`, which keeps the flow in metres whatever the tile size.
 */
#include "game/content/water.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/texture.hpp"
#include "game/camera/scroll_texture.hpp"

namespace {

constexpr int ripple_size = 64;

// Waves of whole numbers of periods across the image, so its edges meet when it repeats.
eng::TexturePtr ripple_texture() {
    static const eng::TexturePtr texture = [] {
        auto t = std::make_shared<eng::Texture>("Ripples_water", ripple_size, ripple_size);
        const eng::Color deep{0.05f, 0.24f, 0.42f, 0.82f};
        const eng::Color shallow{0.25f, 0.56f, 0.74f, 0.82f};
        const eng::Color crest{0.85f, 0.93f, 0.97f, 0.9f};
        constexpr float tau = 2.0f * std::numbers::pi_v<float>;
        for (int y = 0; y < ripple_size; ++y)
            for (int x = 0; x < ripple_size; ++x) {
                const float u = static_cast<float>(x) / ripple_size;
                const float v = static_cast<float>(y) / ripple_size;
                // The three amplitudes add up to 0.48, so `w` stays between 0.02 and 0.98 and the
                // blend never leaves the deep-to-shallow range.
                const float w = 0.5f + 0.22f * std::sin(tau * (2.0f * u + v)) +
                                0.16f * std::sin(tau * (3.0f * v - u)) +
                                0.1f * std::sin(tau * (5.0f * u + 3.0f * v));
                eng::Color c = eng::lerp(deep, shallow, w);
                // Only the highest peaks take the crest colour. The blend starts at 0 where `w` is
                // 0.86, so there is no hard edge, and is halfway at 0.93 (0.07 / 0.14).
                if (w > 0.86f)
                    c = eng::lerp(c, crest, (w - 0.86f) / 0.14f);
                t->set_pixel(x, y, c);
            }
        return t;
    }();
    return texture;
}

}  // namespace

eng::GameObject* build_water(const std::string& name, eng::GameObject* parent,
                             const WaterSurface& surface) {
    eng::GameObject* water = eng::GameObject::create(name, parent);
    water->add_component<eng::MeshFilter>()->set_mesh(eng::make_plane(surface.size, 4));
    auto material = std::make_shared<eng::Material>("Water");
    material->set_main_texture(ripple_texture());
    // A 20 m side with 4 m tiles repeats the image 5 times, and a flow of 0.8 m/s becomes a scroll
    // speed of 0.2. `ripple_tile` must not be 0.
    material->set_main_texture_scale(surface.size / surface.ripple_tile);
    material->set_transparent(true);
    water->add_component<eng::MeshRenderer>()->set_shared_material(std::move(material));
    // The texture covers size / tile repeats of the plane's 0..1 coordinates: one texture width
    // is `ripple_tile` metres of water.
    water->add_component<ScrollTexture>()->scrollSpeed = surface.flow_speed / surface.ripple_tile;
    return water;
}

void register_water_prefab(eng::World& world) {
    world.register_prefab("Water", [] { return build_water("Water"); });
}
