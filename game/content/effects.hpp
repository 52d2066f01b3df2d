#pragma once
// The game's particle effects, registered as prefabs by name so weapons, enemies and pickups
// spawn them with instantiate(name, position, rotation):
//   "Explosion"   fireball, smoke, sparks, debris and a short light flash (gone after 3 s)
//   "HitSparks"   sparks along the object's +Z (the hit surface's normal) (1 s)
//   "MuzzleFlash" a flash and a spit of fire along +Z with a brief light (0.3 s)
//   "LandingDust" a ring of dust rolling out along the ground (1.6 s)
//   "StompWave"   a stomp's wide ring of dust under a bright shock ring and a flash (1.6 s)
//   "PickupGlow"  a looping golden shimmer rising around its object (parent it to the pickup)
//   "WooshCoin", "WooshHealth"  the swish of a defeated opponent's drop, gold or red (1.5 s)
//   "MissionFlare" a looping green flare column over a mission marker
#include <array>
#include <string_view>

namespace eng {
class GameObject;
class World;
}  // namespace eng

inline constexpr std::string_view woosh_coin_effect = "WooshCoin";
inline constexpr std::string_view woosh_health_effect = "WooshHealth";
inline constexpr std::array<std::string_view, 9> effect_prefab_names = {
    "Explosion",  "HitSparks",       "MuzzleFlash",       "LandingDust", "StompWave",
    "PickupGlow", woosh_coin_effect, woosh_health_effect, "MissionFlare"};

void register_effect_prefabs(eng::World& world);

// The effect `name` as a fixture that stays where it is put: its particle systems wait for play()
// and it never removes itself (an impact effect moved to each hit). Null for an unknown name.
eng::GameObject* build_standing_effect(std::string_view name, eng::GameObject* parent);
