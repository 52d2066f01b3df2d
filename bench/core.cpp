// Costs of the object model: a frame over many behaviours, named message dispatch, routines.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"

using namespace eng;

namespace {

// Does one float addition in update(), so a frame over many of these measures the loop and the
// call into each behaviour, not the work done there.
class Spinner : public Behaviour {
    ENG_COMPONENT(Spinner)
    float angle = 0.0f;
    void update() override { angle += 1.0f; }
};

class Receiver : public Behaviour {
    ENG_COMPONENT(Receiver)
    static void describe(ClassDescriber& d) {
        d.op("Ping", &Receiver::Ping);
        d.op("Other", &Receiver::Other);
        d.op("Third", &Receiver::Other);
    }
    // Sum of the arguments received; the benchmark sends 1 each time, so it equals the number of
    // messages handled.
    int pings = 0;
    void Ping(int n) { pings += n; }
    void Other() {}
};

class Silent : public Behaviour {
    // Has neither a Ping op nor an update(): a "Ping" sent to its object finds no handler here,
    // and a frame has no hook of its own to run.
    ENG_COMPONENT(Silent)
    static void describe(ClassDescriber& d) { d.op("Other", &Silent::Other); }
    void Other() {}
};

class Runner : public Behaviour {
    ENG_COMPONENT(Runner)
    Routine two_frames() {
        co_await next_frame();
        co_await next_frame();
    }
};

// One frame of 10,000 behaviours; the figure per behaviour is the time / 10,000.
void BM_FrameOverBehaviours(benchmark::State& state) {
    log::set_console(false);
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        GameObject::create("S")->add_component<Spinner>();
    // One untimed frame first, so that work done only on a new object's first frame stays out of
    // the measure.
    world.frame(1.0 / 60.0);
    for (auto _ : state)
        world.frame(1.0 / 60.0);
    // Counts behaviours, not frames: with 10000 of them, 100 iterations report as 1000000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOverBehaviours)->Arg(10000);

// A frame of behaviours that override no per-frame hook: should cost nothing per behaviour.
void BM_FrameOverQuietBehaviours(benchmark::State& state) {
    log::set_console(false);
    World world;
    for (int i = 0; i < 10000; ++i)
        GameObject::create("S")->add_component<Silent>();
    for (auto _ : state)
        world.frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameOverQuietBehaviours);

void BM_SendMessageFourComponents(benchmark::State& state) {
    log::set_console(false);
    World world;
    auto* obj = GameObject::create("Target");
    obj->add_component<Silent>();
    obj->add_component<Silent>();
    auto* r = obj->add_component<Receiver>();
    MessageArg arg = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(obj->send_message("Ping", arg));
    benchmark::DoNotOptimize(r->pings);
}
BENCHMARK(BM_SendMessageFourComponents);

// Starts 10,000 routines and runs the frames until all have finished.
void BM_TenThousandRoutines(benchmark::State& state) {
    log::set_console(false);
    World world;
    auto* runner = GameObject::create("R")->add_component<Runner>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            runner->start_coroutine(runner->two_frames());
        // Each routine awaits twice, so three frames let it finish whether its first stretch runs
        // inside start_coroutine or on the following frame. With too few, unfinished routines
        // would pile up into the next iteration.
        for (int f = 0; f < 3; ++f)
            world.frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_TenThousandRoutines)->Unit(benchmark::kMillisecond);

}  // namespace
