/*
 * Assembles the ball from two nested spheres, an unlit core and a larger additive shell, and puts
 * the projectile behaviour on the core's object. The meshes and materials are made on the first
 * call and shared by later balls, while the objects and components are new each time.
 */
#include "game/content/energy_ball.hpp"

#include "engine/addons/projectile.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/core/layers.hpp"

eng::GameObject* build_energy_ball() {
    static const eng::MeshPtr core = eng::make_sphere(0.28f, 16, 12);
    static const eng::MeshPtr halo = eng::make_sphere(0.45f, 16, 12);
    static const eng::MaterialPtr bright = [] {
        auto m = std::make_shared<eng::Material>("EnergyBall_core", "Unlit/Color");
        m->set_color({0.75f, 1.0f, 1.0f, 1.0f});
        return m;
    }();
    static const eng::MaterialPtr glow = [] {
        auto m = std::make_shared<eng::Material>("EnergyBall_glow", "Particles/Additive");
        m->set_color({0.2f, 0.6f, 1.0f, 0.6f});
        m->set_transparent(true);
        return m;
    }();
    eng::GameObject* ball = eng::GameObject::create("EnergyBall");
    ball->add_component<eng::MeshFilter>()->set_mesh(core);
    ball->add_component<eng::MeshRenderer>()->set_shared_material(bright);
    // As a child of the ball the shell follows it in flight; at 0.45 against the core's 0.28 it
    // shows as a rim around it.
    eng::GameObject* shell = eng::GameObject::create("Glow", ball);
    shell->add_component<eng::MeshFilter>()->set_mesh(halo);
    shell->add_component<eng::MeshRenderer>()->set_shared_material(glow);
    auto* shot = ball->add_component<eng::Projectile>();
    // The complement of the Player mask: every layer but that one, so the ball does not burst on
    // the one who throws it.
    shot->hit_mask = ~Layers::mask(Layers::Player);
    shot->turn_rate = 240.0f;
    shot->trail_effect = eng::plain_smoke_trail;
    shot->impact_effect = effect_prefab("Explosion", eng::plain_explosion);
    return ball;
}
