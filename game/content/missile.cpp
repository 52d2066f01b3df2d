/*
 * Assembles the missile from one mesh, one material and a projectile component carrying its blast
 * and effects. The mesh and material are built on the first call and shared by later missiles.
 */
#include "game/content/missile.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/addons/projectile.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/core/layers.hpp"

eng::GameObject* build_missile() {
    // A body along +z with a pointed cap.
    static const eng::MeshPtr body = [] {
        eng::MeshBuilder b;
        // The quarter turn about x carries the cylinder's y axis onto +z.
        const glm::mat4 along_z = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0});
        b.append(*eng::make_cylinder(0.08f, 0.6f, 12), along_z);
        // The cap is centred on the body's front end, 0.6 / 2 = 0.3, and stretched twofold along
        // z, so its tip reaches 0.3 + 2 * 0.08 = 0.46.
        b.append(*eng::make_sphere(0.08f, 10, 6),
                 glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 0.3f}), {1, 1, 2}));
        return b.build("Missile");
    }();
    static const eng::MaterialPtr steel = [] {
        auto m = std::make_shared<eng::Material>("Missile_body");
        m->set_color({0.8f, 0.82f, 0.85f, 1.0f});
        return m;
    }();
    eng::GameObject* missile = eng::GameObject::create("Missile");
    missile->add_component<eng::MeshFilter>()->set_mesh(body);
    missile->add_component<eng::MeshRenderer>()->set_shared_material(steel);
    auto* shot = missile->add_component<eng::Projectile>();
    // The complement keeps every layer in the mask except the player's.
    shot->hit_mask = ~Layers::mask(Layers::Player);
    shot->blast_radius = 3.0f;
    shot->blast_force = 6.0f;
    shot->trail_effect = eng::plain_smoke_trail;
    shot->impact_effect = effect_prefab("Explosion", eng::plain_explosion);
    return missile;
}
