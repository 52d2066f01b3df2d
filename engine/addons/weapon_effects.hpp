#pragma once
// Effects of the weapons, spawned from prefabs named in the weapons' settings, and a plain set of
// such prefabs for games that bring none of their own.
#include <memory>
#include <string_view>

#include "engine/math/vector.hpp"

namespace eng {

class GameObject;
class Transform;
class World;

// Instantiates the effect prefab `prefab` (nothing for an empty name) and destroys it after
// `lifetime` seconds. A name that is not registered is an error naming `user` (component and
// field), logged once per name.
GameObject* spawn_effect(std::string_view prefab, const Vector3& position,
                         const Quaternion& rotation, Transform* parent, float lifetime,
                         std::string_view user);

class Material;
// The shared additive material of the plain effects and the melee trail.
const std::shared_ptr<Material>& additive_effect_material();

// Plain effects under these names, unless the world already has prefabs of that name.
inline constexpr std::string_view plain_muzzle_flash = "WeaponMuzzleFlash";
inline constexpr std::string_view plain_smoke_trail = "WeaponSmokeTrail";
inline constexpr std::string_view plain_explosion = "WeaponExplosion";
void register_plain_weapon_effects(World& world);

}  // namespace eng
