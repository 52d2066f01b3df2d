// One physics step of the frame loop (transform sync, Bullet step, write-back, contact dispatch)
// with 200 dynamic bodies, half spheres and half boxes, resting on a static ground.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace {

using namespace eng;

std::vector<Rigidbody*> lay_out_bodies(int count) {
    GameObject* ground = GameObject::create("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->add_component<BoxCollider>()->set_size({200, 1, 200});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject* obj = GameObject::create("Body");
        obj->transform().set_position({static_cast<float>(i % 20) * 1.5f - 15.0f,
                                       0.5f + static_cast<float>(i / 100) * 1.1f,
                                       static_cast<float>(i / 20 % 5) * 1.5f - 4.0f});
        if (i % 2)
            obj->add_component<SphereCollider>();
        else
            obj->add_component<BoxCollider>();
        bodies.push_back(obj->add_component<Rigidbody>());
    }
    return bodies;
}

// Bodies kept awake: every step simulates and writes back all of them.
void BM_PhysicsStep200Awake(benchmark::State& state) {
    World world;
    std::vector<Rigidbody*> bodies = lay_out_bodies(200);
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    for (int i = 0; i < 120; ++i)
        world.frame(1.0 / 60.0);
    for (auto _ : state) {
        for (Rigidbody* rb : bodies)
            rb->wake_up();
        physics.fixed_step(1.0 / 60.0);
    }
}
BENCHMARK(BM_PhysicsStep200Awake)->Unit(benchmark::kMicrosecond);

// Bodies dropped from their start and stepped as they fall, land and settle (first 2 s).
void BM_PhysicsStep200Landing(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            World world;
            lay_out_bodies(200);
            PhysicsWorld& physics = world.system<PhysicsWorld>();
            state.ResumeTiming();
            for (int i = 0; i < 120; ++i)
                physics.fixed_step(1.0 / 60.0);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["step_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 120.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep200Landing)->Unit(benchmark::kMillisecond);

}  // namespace
