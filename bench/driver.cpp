// A headless frame of an empty scene, and the driver's round trip: in process (parse, dispatch,
// answer) and through the real binary's standard input and output.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/driver/driver.hpp"
#include "engine/driver/state_hash.hpp"
#include "engine/platform/log.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

namespace {

void BM_HeadlessEmptyFrame(benchmark::State& state) {
    eng::World world;
    for (auto _ : state)
        world.frame(eng::TimeState::fixed_delta);
}
BENCHMARK(BM_HeadlessEmptyFrame);

void BM_DriverHandleLine(benchmark::State& state, const char* line) {
    eng::log::set_console(false);
    eng::World world;
    eng::GameObject* obj = world.create_object("Thing");
    world.create_object("Child", obj);
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::Driver::handle_line(line));
}
BENCHMARK_CAPTURE(BM_DriverHandleLine, time, R"({"cmd":"time"})");
BENCHMARK_CAPTURE(BM_DriverHandleLine, get, R"({"cmd":"get","path":"Thing/Child"})");
BENCHMARK_CAPTURE(BM_DriverHandleLine, step, R"({"cmd":"step","frames":1})");

void BM_StateHash(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < state.range(0); ++i)
        world.create_object("Thing");
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::state_hash(world));
}
BENCHMARK(BM_StateHash)->Arg(100)->Arg(1000);

// One command written to the running game and its answer read back, over the pipes.
void BM_DriverRoundTripProcess(benchmark::State& state) {
    test::TempDir data;
    test::ZorvaProcess zorva({"--headless", "--drive", "--data-dir", data.path().string()});
    const nlohmann::json time = {{"cmd", "time"}};
    for (auto _ : state) {
        if (zorva.command(time).is_null()) {
            state.SkipWithError("no answer from zorva");
            break;
        }
    }
}
BENCHMARK(BM_DriverRoundTripProcess)->UseRealTime();

}  // namespace
