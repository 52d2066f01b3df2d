#pragma once
// Props for the driver's tests of the player's attacks: the prefab "DummyEnemy", a box on the
// enemy layer, tagged "Enemy", that writes down every damage message it receives, in order; and
// "Viewpoint", an empty object to hold the follow camera at (its cameraSwitchView) for pictures.
#include <cstddef>

namespace eng {
class GameObject;
class World;
}  // namespace eng

void register_driver_dummy_enemy(eng::World& world);
// How many damage messages a "DummyEnemy" has received (0 for another object).
std::size_t damage_received(const eng::GameObject& dummy);
