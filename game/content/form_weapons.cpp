/*
 * Builds the tracer bullet and fits a form with the launchers that fire it and the missiles. Each
 * mount position becomes a child object with a launcher, which is also entered in the matching
 * list of the form's weapon controller. Launchers refer to their projectile by prefab name, so
 * those names have to be registered for shots to appear. Bullets and launchers alike leave the
 * player's layer out of what they can hit.
 */
#include "game/content/form_weapons.hpp"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/addons/projectile.hpp"
#include "engine/addons/weapon_controller.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/bullet_impact_sound.hpp"
#include "game/content/missile.hpp"
#include "game/core/layers.hpp"

namespace {

// Common visible base of a shot: mesh and material only, with shadow casting off. The caller adds
// the behaviour.
eng::GameObject* shot_object(const char* name, const eng::MeshPtr& mesh,
                             const eng::MaterialPtr& material) {
    eng::GameObject* obj = eng::GameObject::create(name);
    obj->add_component<eng::MeshFilter>()->set_mesh(mesh);
    auto* r = obj->add_component<eng::MeshRenderer>();
    r->set_shared_material(material);
    r->cast_shadows = false;
    return obj;
}

// Primitives lie along y; shots fly along z.
const glm::mat4 along_z = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0});

}  // namespace

eng::GameObject* build_bullet() {
    // The quarter turn is baked into the mesh, so the object's own rotation can be just the
    // direction of flight. Mesh and material are made once and shared by all bullets.
    static const eng::MeshPtr tracer = [] {
        eng::MeshBuilder b;
        b.append(*eng::make_capsule(0.04f, 0.5f, 8, 2), along_z);
        return b.build("Bullet");
    }();
    static const eng::MaterialPtr glow = [] {
        auto m = std::make_shared<eng::Material>("Bullet", "Unlit/Color");
        m->set_color({1.0f, 0.85f, 0.35f, 1.0f});
        return m;
    }();
    eng::GameObject* bullet = shot_object("Bullet", tracer, glow);
    auto* shot = bullet->add_component<eng::Projectile>();
    // Inverting the player's mask leaves every other layer hittable, so a bullet passes through
    // the form that fired it.
    shot->hit_mask = ~Layers::mask(Layers::Player);
    shot->impact_effect = eng::plain_muzzle_flash;
    bullet->add_component<BulletImpactSound>();
    return bullet;
}

eng::WeaponController* add_form_weapons(eng::GameObject& form, const FormWeaponMounts& mounts) {
    auto* controller = form.add_component<eng::WeaponController>();
    // One launcher per mount, named by its kind and number, firing `prefab` away from the player.
    auto mount = [&](const std::vector<eng::Vector3>& places, const char* kind, const char* prefab,
                     float speed, float damage, std::vector<eng::Ref<eng::WeaponLauncher>>& list) {
        // Counting restarts with each call, so guns and pods are both numbered from 1, as in "Gun
        // 1", "Gun 2" and "MissilePod 1". An empty list of places creates nothing.
        int n = 0;
        for (const eng::Vector3& at : places) {
            eng::GameObject* obj =
                eng::GameObject::create(std::string(kind) + " " + std::to_string(++n), &form);
            obj->transform().set_local_position(at);
            auto* launcher = obj->add_component<eng::WeaponLauncher>();
            launcher->projectile = prefab;
            launcher->speed = speed;
            launcher->damage = damage;
            launcher->hit_mask = ~Layers::mask(Layers::Player);
            launcher->on_screen_aiming = mounts.aim_at_screen_centre;
            launcher->muzzle_flash = eng::plain_muzzle_flash;
            list.push_back(launcher);
        }
    };
    // The two calls fill the controller's lists, and the loops after them walk those lists, so the
    // mounting has to come first.
    mount(mounts.guns, "Gun", bullet_prefab, 70.0f, 10.0f, controller->player_launchers);
    mount(mounts.missiles, "MissilePod", missile_prefab, 35.0f, 60.0f,
          controller->missile_launchers);
    for (const auto& gun : controller->player_launchers) {
        // At speed 70, a life of 1.5 seconds lets a bullet travel about 105 units before it
        // expires.
        gun->lifetime = 1.5f;
        gun->muzzle_flash_lifetime = 0.1f;
    }
    for (const auto& pod : controller->missile_launchers)
        pod->seeking = true;
    // Returned even when no mounts were given; the controller is then on the form with empty
    // lists.
    return controller;
}
