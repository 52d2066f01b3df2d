#include "game/content/water_surface.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/core/layers.hpp"
#include "game/player/water_game_over.hpp"

eng::GameObject* build_water_surface(const eng::Vector3& centre, const eng::Vector2& size) {
    static const eng::MaterialPtr water = [] {
        auto m = std::make_shared<eng::Material>("Water");
        m->set_color({0.12f, 0.38f, 0.62f, 0.85f});
        m->set_transparent(true);
        return m;
    }();
    constexpr float depth = 0.5f, rise = 0.12f;
    eng::GameObject* pond = eng::GameObject::create("Water");
    pond->set_layer(Layers::Environment);
    pond->transform().set_position(centre);
    eng::GameObject* surface = eng::GameObject::create("Surface", pond);
    surface->transform().set_local_position({0.0f, rise, 0.0f});
    surface->add_component<eng::MeshFilter>()->set_mesh(eng::make_plane(size, 8));
    surface->add_component<eng::MeshRenderer>()->set_shared_material(water);
    // Solid, so the walker bumps into it; its top stands just above the ground.
    auto* body = pond->add_component<eng::BoxCollider>();
    body->set_size({size.x, depth, size.y});
    body->set_center({0.0f, rise - depth / 2.0f, 0.0f});
    pond->add_component<Water_Game_Over>();
    return pond;
}
