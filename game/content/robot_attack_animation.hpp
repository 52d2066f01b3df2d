#pragma once
// The robot's fighting animation set, procedural like its locomotion: the six base attack states
// (punches, a kick, sword swings), specials 1 to 10, the energy-ball throw, the aim stance and
// the fall at death, with their parameters, transitions and state hooks, and the clips of the
// first model's own attacks that a PlayerController puts into those states.
//
// Parameters: "Special" (int, re-rolled 0..9 while the fire control is held, picks the attack:
// 0-3 the first, 4-6 the second, 7-9 the special one), "Melee", "Sword", "Shoot", "Aim",
// "hadookin" (bools), "SpecialBase" (int: special N starts at N), "Dead" (trigger).
#include <string>
#include <vector>

#include "game/player/combat_types.hpp"

namespace eng {
class AnimatorController;
}

void add_robot_attack_states(eng::AnimatorController& controller);

// The first model's attacks: clips, the hit box each strikes with and its damage. `weight`
// above 1 makes the swings wider and slower (a heavier robot).
std::vector<AnimationOverrideBaseAttack> robot_base_attacks(float weight = 1.0f);
std::vector<AnimationOverride> robot_special_attacks(float weight = 1.0f);
