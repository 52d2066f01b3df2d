#pragma once
// Benches of the robot fighting in the gameplay scene: "gameplay-idle" (the scene, the robot
// standing) and "gameplay-combat" (the same with eight target dummies around it while the robot
// punches without pause, aims and shoots in turns and throws an energy ball every second), so
// the two medians give the combat's share of a frame.
#include "app/bench.hpp"

BenchScenario gameplay_idle_bench();
BenchScenario gameplay_combat_bench();
