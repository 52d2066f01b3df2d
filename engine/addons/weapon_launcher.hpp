#pragma once
// Fires a projectile prefab from its muzzle. The shot flies along the muzzle's heading, or, with
// on-screen aiming, towards what the main camera's centre looks at; with target seeking it
// chases the nearest object of `target_tag` inside the seek cone in front of the muzzle. The
// muzzle flash prefab plays at the muzzle for each shot.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics.hpp"

namespace eng {

class Projectile;

class WeaponLauncher : public Behaviour {
    ENG_COMPONENT(WeaponLauncher)
    static void describe(ClassDescriber& d);

    std::string projectile;  // prefab with a Projectile on its root
    Ref<Transform> muzzle;   // unset: the launcher's own object
    Ref<GameObject> owner;   // what its shots never hit; unset: the root of its hierarchy
    float speed = 30.0f;
    float lifetime = 3.0f;
    float damage = 20.0f;
    LayerMask hit_mask = all_layers;

    bool on_screen_aiming = false;
    float aim_range = 200.0f;

    bool seeking = false;
    std::string target_tag = "Enemy";
    float seek_angle = 30.0f;  // half-angle of the cone, degrees
    float seek_range = 80.0f;
    float turn_rate = 180.0f;

    std::string muzzle_flash;  // effect prefab
    float muzzle_flash_lifetime = 0.3f;

    // One shot; the projectile made, or null when the prefab is missing or has no Projectile.
    Projectile* fire();
    void Fire() { fire(); }
    void set_on_screen_aiming(bool on) { on_screen_aiming = on; }
    void set_seeking(bool on) { seeking = on; }

    // What a shot fired now would seek (null when seeking is off or nothing is in the cone).
    GameObject* find_target() const;
    int shots_fired() const { return shots_fired_; }

  private:
    Transform& muzzle_transform() const;
    GameObject* owner_object() const;
    int shots_fired_ = 0;
};

}  // namespace eng
