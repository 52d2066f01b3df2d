#pragma once
// The robot's fighting clips, procedural like its locomotion: those of the six base attack states
// (punches, a kick, sword swings), specials 1 to 10, the energy-ball throw, the aim stance and
// the fall at death, and the clips of the first model's own attacks that a PlayerController puts
// into those states. The states, transitions and parameters are the graph assets/animators/
// robot.json: "Special" (int, re-rolled 0..9 while the fire control is held, picks the attack:
// 0-3 the first, 4-6 the second, 7-9 the special one), "Melee", "Sword", "Shoot", "Aim",
// "hadookin" (bools), "SpecialBase" (int: special N starts at N), "Dead" (trigger).
#include <string>
#include <vector>

#include "game/player/combat_types.hpp"

#include "engine/animation/animator_controller.hpp"

// Adds the attack states' clips under their states' names and the aim stance's over the
// library's "Idle", "Walk" and "Run"; registers the states' hooks by name.
void add_robot_attack_clips(eng::ClipLibrary& clips);

// The first model's attacks: clips, the hit box each strikes with and its damage. `weight`
// above 1 makes the swings wider and slower (a heavier robot).
std::vector<AnimationOverrideBaseAttack> robot_base_attacks(float weight = 1.0f);
std::vector<AnimationOverride> robot_special_attacks(float weight = 1.0f);
