/*
 * Builds the coin on top of the common pickup: build_pickup makes the root, and a child carrying
 * the gold disc is added for ObjectRotator to turn. The chime, mesh and material are function
 * statics, made on the first call and shared by later coins.
 */
#include "game/content/coin_pickup.hpp"

#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/camera/object_rotator.hpp"
#include "game/content/pickup_prefab.hpp"
#include "game/content/sound_bank.hpp"

eng::GameObject* build_coin_pickup() {
    static const auto chime = game_sound("CoinPickup");
    static const eng::MeshPtr disc = eng::make_cylinder(0.4f, 0.08f, 28);
    static const eng::MaterialPtr gold = [] {
        auto m = std::make_shared<eng::Material>("Coin_gold");
        m->set_color({1.0f, 0.78f, 0.12f, 1.0f});
        return m;
    }();
    eng::GameObject* coin = build_pickup("coin", "Coin", chime, {1.0f, 0.82f, 0.15f, 1.0f});
    eng::GameObject* face = eng::GameObject::create("Face", coin);
    face->transform().set_local_position({0.0f, 0.8f, 0.0f});
    // The quarter turn about x stands the disc on its edge; ObjectRotator keeps that angle while
    // it turns y.
    face->transform().set_local_rotation(eng::euler(90.0f, 0.0f, 0.0f));
    face->add_component<eng::MeshFilter>()->set_mesh(disc);
    face->add_component<eng::MeshRenderer>()->set_shared_material(gold);
    auto* spin = face->add_component<ObjectRotator>();
    spin->RotateAxis = Axis::Y;
    // One full turn every 3 seconds.
    spin->RotarSpeed = 120.0f;
    return coin;
}
