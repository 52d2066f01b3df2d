#pragma once
// The prefab "DummyEnemy" for the driver's tests of the player's attacks: a box on the enemy
// layer, tagged "Enemy", that writes down every damage message it receives, in order.
namespace eng {
class World;
}

void register_driver_dummy_enemy(eng::World& world);
