#pragma once
// Benches of 50 robot enemies in the gameplay scene round the robot, which runs a circle so they
// keep chasing it and those in range shoot: "gameplay-enemies" runs them; "gameplay-enemies-still"
// is the same scene with their Robot_AI, guns and navigation agents switched off, so the two
// medians differ by the enemies' AI, crowd and weapons.
#include "app/bench.hpp"

BenchScenario gameplay_enemies_bench();
BenchScenario gameplay_enemies_still_bench();
// Career level 1 with the fifty enemies round the running robot; `moving` false switches off
// their AI, guns and agents.
void start_with_enemies(eng::World& world, bool moving);
// Sets the player's robot running the benches' circle, immortal.
void run_player_in_circle();
