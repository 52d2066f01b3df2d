#pragma once
// Every robot form's JumpEffect: the landing shock, with the dust, the thud and the robot's two
// transform controls it hides while airborne.
struct GameplayWorld;

void add_landing_shock(const GameplayWorld& world);
