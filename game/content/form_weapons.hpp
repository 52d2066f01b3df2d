#pragma once
// The guns and missile pods of the player's forms: launchers at the given places below a form,
// gathered by one weapon controller on the form (guns in its player-launcher list, pods firing
// "Missile" in its missile list), and the "Bullet" prefab the guns fire (registered with the
// gameplay prefabs).
#include <vector>

#include "engine/math/vector.hpp"

namespace eng {
class GameObject;
class WeaponController;
}  // namespace eng

inline constexpr const char* bullet_prefab = "Bullet";

// A glowing tracer that hurts what it strikes.
eng::GameObject* build_bullet();

struct FormWeaponMounts {
    std::vector<eng::Vector3> guns;      // muzzles, facing the form's forward
    std::vector<eng::Vector3> missiles;  // pods
    bool aim_at_screen_centre = false;   // the robot aims where the camera looks
};

// Launchers "Gun <n>" and "MissilePod <n>" below `form` and the controller on it.
eng::WeaponController* add_form_weapons(eng::GameObject& form, const FormWeaponMounts& mounts);
