// Fifty robot enemies on the gameplay town's navigation mesh chasing a robot that runs a circle,
// those in range shooting at it: whole frames with the enemies running (arg 1) and with their
// Robot_AI, guns and agents switched off (arg 0); the difference is their AI, crowd and weapons.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "game/content/enemy_parts.hpp"
#include "game/content/enemy_robot.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/enemy_gun.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/gameplay_navmesh.hpp"
#include "game/scenes/gameplay_world.hpp"

namespace {

constexpr double dt = 1.0 / 60.0;

void BM_FiftyEnemiesFrame(benchmark::State& state) {
    const bool running = state.range(0) != 0;
    eng::World world;
    register_gameplay_prefabs(world);
    build_town();
    build_gameplay_navmesh();
    eng::GameObject* robot = eng::GameObject::create("Robot");
    robot->set_tag("Player");
    robot->set_layer(Layers::Player);
    robot->add_component<eng::CapsuleCollider>()->set_center({0.0f, 1.0f, 0.0f});
    auto* forms = eng::GameObject::create("Player")->add_component<Transformation_Handler>();
    world.frame(dt);
    forms->CurrentPlayer = robot;
    for (int i = 0; i < 50; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 50.0f;
        const float r = 6.0f + static_cast<float>(i % 5) * 7.0f;
        eng::GameObject* enemy = world.instantiate(
            enemy_robot_prefab, {r * std::sin(a), 0.0f, r * std::cos(a)}, eng::quat_identity());
        tune_enemy(*enemy, {.Detection_Radius = 80.0f,
                            .Attack_Radius = 12.0f,
                            .wanderRadius = 10.0f,
                            .wanderTimer = 3.0f});
        enemy->get_component<Robot_AI>()->set_enabled(running);
        enemy->get_component<Enemy_Gun>()->set_enabled(running);
        enemy->get_component<eng::NavMeshAgent>()->set_enabled(running);
    }
    float angle = 0.0f;
    for (int i = 0; i < 120; ++i)  // into the chase
        world.frame(dt);
    for (auto _ : state) {
        angle += 3.0f / 18.0f * static_cast<float>(dt);
        robot->transform().set_position({18.0f * std::sin(angle), 0.0f, 18.0f * std::cos(angle)});
        world.frame(dt);
    }
}
BENCHMARK(BM_FiftyEnemiesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
