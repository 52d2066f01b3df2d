// Costs of the per-frame math functions games call in bulk: random draws, noise, damping.
#include <benchmark/benchmark.h>

#include "engine/math/math_util.hpp"
#include "engine/math/perlin.hpp"
#include "engine/math/random.hpp"

namespace {

void random_int_range(benchmark::State& state) {
    // The constant seed gives each run the same sequence of draws, so separate runs time the same
    // work.
    eng::Random r(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.range(0, 1000));
}
BENCHMARK(random_int_range);

void random_on_unit_sphere(benchmark::State& state) {
    eng::Random r(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.on_unit_sphere());
}
BENCHMARK(random_on_unit_sphere);

void perlin_noise_2d(benchmark::State& state) {
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::perlin_noise(x, 3.7f));
        // A small step moves the sample point along, about 77 samples to a unit, instead of timing
        // one fixed input.
        x += 0.013f;
    }
}
BENCHMARK(perlin_noise_2d);

void smooth_damp_vector(benchmark::State& state) {
    eng::Vector3 p(0.0f), v(0.0f), target(10.0f, 2.0f, -5.0f);
    for (auto _ : state) {
        // The result is the next call's start, so the calls form one chain towards the target, at
        // 60 per simulated second.
        p = eng::smooth_damp(p, target, v, 0.3f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(smooth_damp_vector);

}  // namespace
