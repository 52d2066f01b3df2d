#pragma once
// "survival-N" (N from 1 to 1000; "survival-30" is listed): survival level 20 of the gameplay
// scene with N wave enemies, placed by the
// spawner on the arena's mesh, chasing the robot round the benches' circle and shooting it once
// they reach it (the run starts after 20 s of their approach). The line adds the live enemies
// ("enemies"), how many of them were standing to shoot at the end ("enemies_attacking") and
// the pairs left to the physics narrow phase ("physics_pairs").
#include "app/bench.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

BenchScenario survival_bench(std::size_t enemy_count);
// The scenario a name "survival-N" asks for, none for another name or a count out of range.
std::optional<BenchScenario> survival_bench_named(std::string_view name);
