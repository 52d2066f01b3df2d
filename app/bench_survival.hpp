#pragma once
// "survival-30": survival level 20 of the gameplay scene with 30 wave enemies, placed by the
// spawner on the arena's mesh, chasing the robot round the benches' circle and shooting it once
// they reach it (the run starts after 20 s of their approach). The line adds the live enemies
// ("enemies") and how many of them were standing to shoot at the end ("enemies_attacking").
#include "app/bench.hpp"

BenchScenario survival_30_bench();
