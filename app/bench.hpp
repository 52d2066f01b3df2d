#pragma once
// Whole-process benches: named scenarios run headless as fast as they can, measured the same
// way every time (`zorva --bench NAME`).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"

struct BenchScenario {
    std::string name;
    std::int64_t frames = 600;  // unless --frames says otherwise
    // Builds what the scenario measures in the world (scenes, objects, session choices).
    std::function<void(eng::World&)> setup;
    // Figures of its own added to the line after the run (optional).
    std::function<void(eng::World&, nlohmann::ordered_json&)> report = nullptr;
    // What makes the figures void, checked after the setup (frames_run 0) and again after the
    // run (optional): an empty string when the scenario measures what it says, else why not.
    std::function<std::string(eng::World&, std::int64_t frames_run)> check = nullptr;
};

// The value below which `fraction` of the sorted samples fall (0 for none).
double percentile(const std::vector<double>& sorted, double fraction);

// Adds or replaces a scenario.
void register_bench(BenchScenario scenario);

// Runs the scenario and prints its figures as one JSON line on standard output; "list" prints
// the scenario names, one a line. Returns the exit code (2 for an unknown name, 1 when the
// scenario's check fails).
int run_bench(eng::World& world, std::string_view name, std::int64_t frames);
