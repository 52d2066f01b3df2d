#include "game/content/water_surface.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/content/water.hpp"
#include "game/core/layers.hpp"
#include "game/player/water_game_over.hpp"

eng::GameObject* build_water_surface(const eng::Vector3& centre, const eng::Vector2& size) {
    constexpr float depth = 0.5f, rise = 0.12f;
    eng::GameObject* pond = eng::GameObject::create("Water");
    pond->set_layer(Layers::Environment);
    pond->transform().set_position(centre);
    // The same rippling surface as the open water, slow: a pond barely flows.
    build_water("Surface", pond, {size, 0.15f, 4.0f})
        ->transform()
        .set_local_position({0.0f, rise, 0.0f});
    // Solid, so the walker bumps into it; its top stands just above the ground.
    auto* body = pond->add_component<eng::BoxCollider>();
    body->set_size({size.x, depth, size.y});
    body->set_center({0.0f, rise - depth / 2.0f, 0.0f});
    pond->add_component<Water_Game_Over>();
    return pond;
}
