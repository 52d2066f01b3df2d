// Cost of one headless frame of the gameplay world with the player's robot running and jumping
// through the town under its follow camera: input mapping, ground probe, root motion, physics,
// animation of the robot's 16 bones, camera placement and line of sight.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/scenes/gameplay_world.hpp"

namespace {

void BM_RobotRunningFrame(benchmark::State& state) {
    eng::World world;
    {
        eng::Construction batch;
        build_gameplay_world();
    }
    eng::Input& in = eng::Input::current();
    in.set_axis("Vertical", 1.0f);
    in.set_axis("Mouse X", 0.2f);
    for (int i = 0; i < 60; ++i)
        world.frame(1.0 / 60.0);
    std::int64_t frame = 0;
    for (auto _ : state) {
        // A jump every two seconds; the drag keeps the robot running in circles.
        in.set_button("Jump", frame % 120 == 0);
        world.frame(1.0 / 60.0);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RobotRunningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
