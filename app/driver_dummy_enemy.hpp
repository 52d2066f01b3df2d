#pragma once
// Props for the driver's tests of the player's attacks: the prefab "DummyEnemy", a box on the
// enemy layer, tagged "Enemy", that writes down every damage message it receives, in order; and
// "Viewpoint", an empty object to hold the follow camera at (its cameraSwitchView) for pictures.
namespace eng {
class World;
}

void register_driver_dummy_enemy(eng::World& world);
