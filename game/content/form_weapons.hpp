#pragma once
// The guns and missile pods of the player's forms: launchers at the given places below a form,
// gathered by one weapon controller on the form (guns in its player-launcher list, pods in its
// missile list), and the "Bullet" prefab the guns fire.
#include <vector>

#include "engine/math/vector.hpp"

namespace eng {
class GameObject;
class WeaponController;
class World;
}  // namespace eng

inline constexpr const char* bullet_prefab = "Bullet";
inline constexpr const char* form_missile_prefab = "Missile";

// A glowing tracer that hurts what it strikes.
eng::GameObject* build_bullet();
// Registers "Bullet" unless the world has one.
void register_form_weapon_prefabs(eng::World& world);

struct FormWeaponMounts {
    std::vector<eng::Vector3> guns;      // muzzles, facing the form's forward
    std::vector<eng::Vector3> missiles;  // pods
    bool aim_at_screen_centre = false;   // the robot aims where the camera looks
};

// Launchers "Gun <n>" and "MissilePod <n>" below `form` and the controller on it.
eng::WeaponController* add_form_weapons(eng::GameObject& form, const FormWeaponMounts& mounts);
