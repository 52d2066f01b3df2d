// Navigation: crowd update of 100 agents chasing a moving target, 10,000 nearest-point samplings,
// and the bake of a 400 m x 400 m scene with a few hundred boxes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/random.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navigation_system.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/box_collider.hpp"

namespace {

using namespace eng;

void block(const Vector3& center, const Vector3& size) {
    GameObject* obj = GameObject::create("Block");
    obj->transform().set_position(center);
    obj->add_component<BoxCollider>()->set_size(size);
    obj->add_component<NavigationStatic>();
}

// A square ground of `extent` metres with `boxes` obstacles scattered over it.
void lay_out_scene(float extent, int boxes) {
    // Centre at -0.5 with height 1 puts the top of the ground at y = 0, the height the agents are
    // placed at.
    block({0, -0.5f, 0}, {extent, 1, extent});
    Random rng(7);
    for (int i = 0; i < boxes; ++i) {
        // Keeps the obstacles inside the ground's edge: for 80 m the centres stay within 36 m of
        // the middle and the widest box adds 3 m, giving 39 of 40.
        float half = extent * 0.45f;
        block({rng.range(-half, half), 1.0f, rng.range(-half, half)},
              {rng.range(1.0f, 6.0f), 2.0f, rng.range(1.0f, 6.0f)});
    }
}

void BM_CrowdUpdate100(benchmark::State& state) {
    World world;
    lay_out_scene(80.0f, 12);
    // Baked once the whole scene is laid out and before the agents are created, so they have a
    // mesh to plan on from the start.
    NavMesh::build();
    std::vector<NavMeshAgent*> agents;
    Random rng(3);
    for (int i = 0; i < 100; ++i) {
        GameObject* obj = GameObject::create("Agent");
        obj->transform().set_position({rng.range(-35.0f, 35.0f), 0, rng.range(-35.0f, 35.0f)});
        agents.push_back(obj->add_component<NavMeshAgent>());
        agents.back()->set_speed(7.0f);
    }
    NavigationSystem& nav = world.system<NavigationSystem>();
    int frame = 0;
    for (auto _ : state) {
        // Frame 0 passes the test, so the agents have a target before the first step. After that a
        // new one comes every 30 steps, half a simulated second, and its 100 requests are part of
        // the timing.
        if (frame++ % 30 == 0) {  // the target moves; everyone re-plans
            Vector3 target{rng.range(-30.0f, 30.0f), 0, rng.range(-30.0f, 30.0f)};
            for (NavMeshAgent* a : agents)
                a->set_destination(target);
        }
        nav.navigation_step(1.0 / 60.0);
    }
}
BENCHMARK(BM_CrowdUpdate100)->Unit(benchmark::kMicrosecond);

void BM_Sample10000(benchmark::State& state) {
    World world;
    lay_out_scene(200.0f, 100);
    NavMesh::build();
    // The points are drawn before the loop so the timing holds the lookups alone; one iteration
    // does 10000, so 1 ms reads as 100 ns per lookup.
    Random rng(5);
    std::vector<Vector3> points(10000);
    for (Vector3& p : points)
        p = {rng.range(-100.0f, 100.0f), rng.range(-1.0f, 3.0f), rng.range(-100.0f, 100.0f)};
    for (auto _ : state) {
        int found = 0;
        for (const Vector3& p : points)
            found += NavMesh::sample_position(p, 5.0f, 1).has_value();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Sample10000)->Unit(benchmark::kMillisecond);

void BM_Bake400m300Boxes(benchmark::State& state) {
    World world;
    lay_out_scene(400.0f, 300);
    // Gathered once outside the loop: the bake is timed, not the walk over the scene.
    std::vector<NavMeshBuildSource> sources = collect_navmesh_sources(world);
    std::size_t tiles = 0;
    for (auto _ : state) {
        auto data = bake_navmesh(sources);
        // A bake that returns nothing counts as 0 tiles; the counter reports the last bake.
        tiles = data ? data->tiles.size() : 0;
        benchmark::DoNotOptimize(data);
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_Bake400m300Boxes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
