// One physics step with the player's car driving on the gameplay scene's ground among the town's
// colliders (buildings, kerb, props), against the same step without the car: the difference is
// what the raycast vehicle costs.
#include <benchmark/benchmark.h>

#include "engine/addons/vehicle_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/resources.hpp"
#include "game/content/car_driving.hpp"
#include "game/content/robot_car.hpp"
#include "game/content/robot_skins.hpp"
#include "game/core/layers.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "tests/support/build_paths.hpp"

namespace {

void car_step(benchmark::State& state, bool with_car) {
    eng::Resources::set_root(test::assets_dir());
    eng::World world;
    eng::GameObject* car = nullptr;
    {
        eng::Construction batch;
        build_town();
        if (with_car) {
            car = build_robot_car(0, "Car1");
            car->set_layer(Layers::Player);
            car->transform().set_position({120.0f, 0.0f, 120.0f});
            add_car_driving(*car, car_handling(0, robot_skins()[0]));
        }
    }
    // Circling on the grass beside the town, steered hard, so it stays on the ground however
    // long the measure runs and the wheels keep finding new ground.
    eng::Input::current().set_axis("Vertical", 0.6f);
    eng::Input::current().set_axis("Horizontal", 1.0f);
    for (int i = 0; i < 60; ++i)
        world.frame(1.0 / 60.0);
    eng::PhysicsWorld& physics = world.system<eng::PhysicsWorld>();
    for (auto _ : state)
        physics.fixed_step(1.0 / 60.0);
    // Where the car ended: still on the ground (height about 0) and near where it started.
    if (car) {
        state.counters["car_height"] = car->transform().position().y;
        state.counters["car_kmh"] = car->get_component<eng::VehicleController>()->speed_kmh();
    }
}

void BM_CarPhysicsStepOnTheGameplayGround(benchmark::State& state) {
    car_step(state, true);
}
void BM_GameplayGroundPhysicsStepWithoutTheCar(benchmark::State& state) {
    car_step(state, false);
}
BENCHMARK(BM_CarPhysicsStepOnTheGameplayGround)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayGroundPhysicsStepWithoutTheCar)->Unit(benchmark::kMicrosecond);

}  // namespace
