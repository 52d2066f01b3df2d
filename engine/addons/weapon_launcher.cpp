/*
 * Picks a heading, makes the projectile and copies the launcher's settings onto it. fire checks
 * the prefab name, aims from the muzzle or through the main camera, instantiates the shot, then
 * fills in its owner and target before playing the flash. owner_object and muzzle_transform supply
 * the fallbacks for unset references, and find_target measures from the same muzzle the shot
 * leaves.
 */
#include "engine/addons/weapon_launcher.hpp"

#include "engine/addons/damage_delivery.hpp"
#include "engine/addons/projectile.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"

namespace eng {

void WeaponLauncher::describe(ClassDescriber& d) {
    d.op("Fire", &WeaponLauncher::Fire);
    d.op("SetOnScreenAiming", &WeaponLauncher::set_on_screen_aiming);
    d.op("SetSeeking", &WeaponLauncher::set_seeking);
    d.field("projectile", &WeaponLauncher::projectile);
    d.field("muzzle", &WeaponLauncher::muzzle);
    d.field("owner", &WeaponLauncher::owner);
    d.field("speed", &WeaponLauncher::speed);
    d.field("lifetime", &WeaponLauncher::lifetime);
    d.field("damage", &WeaponLauncher::damage);
    d.field("hit_mask", &WeaponLauncher::hit_mask);
    d.field("on_screen_aiming", &WeaponLauncher::on_screen_aiming);
    d.field("aim_range", &WeaponLauncher::aim_range);
    d.field("seeking", &WeaponLauncher::seeking);
    d.field("target_tag", &WeaponLauncher::target_tag);
    d.field("seek_angle", &WeaponLauncher::seek_angle);
    d.field("seek_range", &WeaponLauncher::seek_range);
    d.field("turn_rate", &WeaponLauncher::turn_rate);
    d.field("muzzle_flash", &WeaponLauncher::muzzle_flash);
    d.readonly("shots_fired", &WeaponLauncher::shots_fired);
}

Transform& WeaponLauncher::muzzle_transform() const {
    Transform* m = muzzle.get();
    return m ? *m : transform();
}

GameObject* WeaponLauncher::owner_object() const {
    if (GameObject* o = owner.get())
        return o;
    return &transform().root()->game_object();
}

GameObject* WeaponLauncher::find_target() const {
    if (!seeking || target_tag.empty())
        return nullptr;
    const Transform& m = muzzle_transform();
    const Vector3 from = m.position();
    GameObject* best = nullptr;
    // Starts at the range limit and shrinks to each accepted candidate, so one test covers both
    // range and nearness: with a range of 80, a target at 50 rules out a later one at 60. On a tie
    // the later one wins.
    float best_distance = seek_range;
    for (GameObject* candidate : GameObject::find_objects_with_tag(target_tag)) {
        const Vector3 to = candidate->transform().position() - from;
        const float distance = glm::length(to);
        // Below 1e-4 the direction is too short to give a meaningful angle.
        if (distance > best_distance || distance < 1e-4f)
            continue;
        if (angle_between(m.forward(), to) > seek_angle)
            continue;
        best = candidate;
        best_distance = distance;
    }
    return best;
}

Projectile* WeaponLauncher::fire() {
    World& world = World::current();
    if (!world.has_prefab(projectile)) {
        log::errorf("WeaponLauncher on {}: projectile prefab '{}' is not registered",
                    game_object().path(), projectile);
        return nullptr;
    }
    Transform& m = muzzle_transform();
    Vector3 heading = m.forward();
    if (on_screen_aiming) {
        if (Camera* cam = Camera::main()) {
            const Transform& eye = cam->transform();
            // With nothing hit, the shot heads for this point, aim_range ahead of the camera.
            Vector3 aim_point = eye.position() + eye.forward() * aim_range;
            for (const RaycastHit& hit :
                 Physics::raycast_all(eye.position(), eye.forward(), aim_range, hit_mask,
                                      QueryTriggerInteraction::ignore)) {
                // Hits on the owner are passed over, so a camera behind the character does not aim
                // the shot at it. The first other hit is taken, so the result depends on the order
                // raycast_all returns them in.
                if (belongs_to(hit.collider->game_object(), owner_object()))
                    continue;
                aim_point = hit.point;
                break;
            }
            // A muzzle already at the aim point keeps its own forward, as a zero vector cannot be
            // normalised.
            if (glm::length(aim_point - m.position()) > 1e-3f)
                heading = glm::normalize(aim_point - m.position());
        }
    }
    GameObject* shot = world.instantiate(projectile, m.position(), look_rotation(heading));
    if (!shot)
        return nullptr;
    auto* p = shot->get_component<Projectile>();
    if (!p) {
        log::errorf("WeaponLauncher on {}: prefab '{}' has no Projectile", game_object().path(),
                    projectile);
        // The instance already exists at this point, so it is removed rather than left in the
        // world.
        destroy(shot);
        return nullptr;
    }
    // These overwrite what the prefab set, so one prefab can serve launchers with different
    // settings.
    p->speed = speed;
    p->lifetime = lifetime;
    p->damage = damage;
    p->hit_mask = hit_mask;
    p->owner = owner_object();
    p->turn_rate = turn_rate;
    p->target = find_target();
    ++shots_fired_;
    spawn_effect(muzzle_flash, m.position(), m.rotation(), &m, muzzle_flash_lifetime,
                 "WeaponLauncher: muzzle_flash");
    return p;
}

}  // namespace eng
