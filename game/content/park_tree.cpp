/*
 * Builds a tree as a root object with a trunk and three crown balls as children and one capsule
 * collider on the root. Trees share two meshes and two materials, made on the first call, and each
 * part gets its dimensions through its scale. The vertical measures and the crown follow the
 * requested height, while the trunk's thickness and the collider's radius are fixed.
 */
#include "game/content/park_tree.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/surface_library.hpp"
#include "game/core/layers.hpp"

namespace {

// Both meshes used here measure 1 across and 1 high, so the scale is the part's size in world
// units as long as the tree itself is unscaled.
void add_part(eng::GameObject* tree, const char* name, const eng::MeshPtr& mesh,
              const eng::MaterialPtr& m, const eng::Vector3& at, const eng::Vector3& scale) {
    eng::GameObject* part = eng::GameObject::create(name, tree);
    part->transform().set_local_position(at);
    part->transform().set_local_scale(scale);
    part->add_component<eng::MeshFilter>()->set_mesh(mesh);
    part->add_component<eng::MeshRenderer>()->set_shared_material(m);
}

}  // namespace

eng::GameObject* build_park_tree(float height) {
    static const eng::MeshPtr trunk = eng::make_cylinder(0.5f, 1.0f, 10);
    static const eng::MeshPtr ball = eng::make_sphere(0.5f, 14, 9);
    static const eng::MaterialPtr bark =
        surface_material("Concrete", "Bark", {0.42f, 0.3f, 0.2f, 1.0f}, eng::Vector2{2.0f});
    static const eng::MaterialPtr leaves =
        surface_material("Grass", "Leaves", {0.62f, 0.86f, 0.5f, 1.0f}, eng::Vector2{3.0f});
    eng::GameObject* tree = eng::GameObject::create(park_tree_prefab);
    tree->set_layer(Layers::Environment);
    // At height 6 the trunk is 2.7 and crown is 2.52. The middle ball then has its centre at 3.83
    // and a radius of 1.58, so it reaches down to about 2.26 and hides the trunk's top.
    const float trunk_height = height * 0.45f;
    const float crown = height * 0.42f;
    add_part(tree, "Trunk", trunk, bark, {0.0f, trunk_height / 2.0f, 0.0f},
             {0.35f, trunk_height, 0.35f});
    // Three balls leaning different ways, so no two trees read as copies from one side.
    add_part(tree, "Crown", ball, leaves, {0.0f, trunk_height + crown * 0.45f, 0.0f},
             eng::Vector3{crown * 1.25f});
    add_part(tree, "Crown Left", ball, leaves,
             {-crown * 0.38f, trunk_height + crown * 0.25f, crown * 0.12f}, eng::Vector3{crown});
    add_part(tree, "Crown Right", ball, leaves,
             {crown * 0.34f, trunk_height + crown * 0.3f, -crown * 0.18f},
             eng::Vector3{crown * 0.9f});
    // The collider covers the trunk and the lowest part of the crown: 2.7 + 0.6 = 3.3 high at
    // height 6. Centring it at half its height puts its foot at the tree's origin.
    auto* body = tree->add_component<eng::CapsuleCollider>();
    body->set_radius(0.3f);
    body->set_height(trunk_height + 0.6f);
    body->set_center({0.0f, (trunk_height + 0.6f) / 2.0f, 0.0f});
    return tree;
}
