#pragma once
// The templates the gameplay scene instantiates by name: pickups, enemies, the robot's
// projectiles and the weapons' effects.
#include <string>
#include <string_view>

namespace eng {
class World;
}

// Registers what the world does not have yet (so it can be called at every scene build).
void register_gameplay_prefabs(eng::World& world);

// The polished effect prefab when the world has one by that name, else the weapons' plain one.
std::string effect_prefab(std::string_view polished, std::string_view plain);
