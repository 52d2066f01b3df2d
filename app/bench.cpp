/*
 * Runs one named scenario and prints its timings as a single JSON line. The scenarios live in one
 * table, filled on first use and open to additions through register_bench. run_bench finds the
 * entry, lets it build its world, checks it, times each world frame in both wall and processor
 * time, checks again and only then prints. A failed check therefore ends the run without figures.
 */
#include "app/bench.hpp"

#include <sys/resource.h>
#include <time.h>
#include "app/bench_combat.hpp"
#include "app/bench_enemies.hpp"
#include "app/bench_render.hpp"
#include "app/bench_survival.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/log.hpp"

namespace {

// A behaviour with the smallest useful per-frame work: it turns its object.
class BenchSpinner final : public eng::Behaviour {
    ENG_COMPONENT(BenchSpinner)
    void update() override { transform().rotate({0.0f, 90.0f * eng::Time::delta_time(), 0.0f}); }
};

void add_many_behaviours(eng::World&) {
    eng::Construction batch;
    for (int i = 0; i < 10000; ++i) {
        eng::GameObject* obj = eng::GameObject::create("Spinner");
        // Lays the objects on a grid of 100 by 100, one unit apart: number 250 lands at x 50, z 2.
        obj->transform().set_local_position(
            {static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
        obj->add_component<BenchSpinner>();
    }
}

// A static inside the function is built at the first call, so register_bench can be used at any
// time, even before main. The std::less<> comparison lets a string_view be looked up without
// making a string.
std::map<std::string, BenchScenario, std::less<>>& scenarios() {
    static std::map<std::string, BenchScenario, std::less<>> s = [] {
        std::map<std::string, BenchScenario, std::less<>> m;
        m["empty-scene"] = {"empty-scene", 6000, [](eng::World&) {}};
        m["many-behaviours"] = {"many-behaviours", 600, add_many_behaviours};
        for (BenchScenario b :
             {gameplay_idle_bench(), gameplay_combat_bench(), gameplay_enemies_bench(),
              gameplay_enemies_still_bench(), gameplay_render_collect_bench(), survival_bench(30)})
            m[b.name] = std::move(b);
        return m;
    }();
    return s;
}

// Counts the calling thread only; work done on other threads does not show here. 2 s and 500,000
// ns give 2000.5.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Logs why the scenario does not measure what it says, if it does not.
bool passes_check(eng::World& world, const BenchScenario& scenario, std::int64_t frames_run,
                  std::string_view when) {
    if (!scenario.check)
        return true;
    const std::string fault = scenario.check(world, frames_run);
    if (fault.empty())
        return true;
    eng::log::errorf("Bench '{}' {}: {}; no figures", scenario.name, when, fault);
    return false;
}

}  // namespace

double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty())
        return 0.0;
    // Nearest rank: of 10 samples, 0.50 takes the 5th and 0.95 rounds 9.5 up to the 10th. The
    // clamp keeps a fraction of 0 on the first sample instead of an index below it.
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void register_bench(BenchScenario scenario) {
    std::string name = scenario.name;
    scenarios()[name] = std::move(scenario);
}

int run_bench(eng::World& world, std::string_view name, std::int64_t frames) {
    if (name == "list") {
        for (const auto& [n, s] : scenarios())
            std::printf("%s\n", n.c_str());
        return 0;
    }
    auto it = scenarios().find(name);
    // Names such as "survival-45" are built on demand. Storing the scenario in the table gives it
    // a lifetime beyond this statement, which the reference taken below relies on.
    if (it == scenarios().end())
        if (std::optional<BenchScenario> counted = survival_bench_named(name))
            it = scenarios().emplace(counted->name, std::move(*counted)).first;
    if (it == scenarios().end()) {
        std::string known;
        for (const auto& [n, s] : scenarios())
            known += " " + n;
        eng::log::errorf(
            "Unknown bench '{}'; the scenarios are:{} (and survival-N for N "
            "enemies)",
            name, known);
        return 2;
    }
    const BenchScenario& scenario = it->second;
    if (frames < 0)
        frames = scenario.frames;
    // Setup is outside the timed loop, so frames it runs itself do not enter the samples.
    scenario.setup(world);
    if (!passes_check(world, scenario, 0, "after its setup"))
        return 1;

    using clock = std::chrono::steady_clock;
    std::vector<double> ms;
    std::vector<double> cpu_ms;
    // Room is taken beforehand so that the vectors do not grow, and copy their contents, during
    // the run.
    ms.reserve(static_cast<std::size_t>(frames));
    cpu_ms.reserve(static_cast<std::size_t>(frames));
    auto start = clock::now();
    for (std::int64_t i = 0; i < frames; ++i) {
        auto t0 = clock::now();
        // The processor clock is read inside the wall-clock pair, so the wall sample also includes
        // those two reads.
        const double c0 = thread_cpu_ms();
        world.frame(eng::TimeState::fixed_delta);
        cpu_ms.push_back(thread_cpu_ms() - c0);
        ms.push_back(std::chrono::duration<double, std::milli>(clock::now() - t0).count());
    }
    double wall = std::chrono::duration<double>(clock::now() - start).count();
    // percentile and the maximum taken with back() both need ascending order. The order in which
    // the frames ran is lost here.
    std::sort(ms.begin(), ms.end());
    std::sort(cpu_ms.begin(), cpu_ms.end());
    if (!passes_check(world, scenario, frames, "after its run"))
        return 1;

    nlohmann::ordered_json out;
    out["scenario"] = scenario.name;
    out["frames"] = frames;
    out["simulated_seconds"] = static_cast<double>(frames) * eng::TimeState::fixed_delta;
    out["wall_seconds"] = wall;
    // Guards the division for a run of no frames, where the elapsed time can be zero.
    out["ticks_per_second"] = wall > 0.0 ? static_cast<double>(frames) / wall : 0.0;
    out["p50_ms"] = percentile(ms, 0.50);
    out["p95_ms"] = percentile(ms, 0.95);
    out["max_ms"] = ms.empty() ? 0.0 : ms.back();
    // The same frames in this thread's processor time: what the frame costs, without the time a
    // busy machine lets other work run in between.
    out["cpu_p50_ms"] = percentile(cpu_ms, 0.50);
    out["cpu_p95_ms"] = percentile(cpu_ms, 0.95);
    out["peak_rss_mb"] = peak_rss_mb();
    // Runs last, so the scenario's own figures follow the common ones; ordered_json keeps the
    // order of insertion.
    if (scenario.report)
        scenario.report(world, out);
    std::printf("%s\n", out.dump().c_str());
    return 0;
}
