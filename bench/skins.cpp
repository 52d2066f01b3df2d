// Cost of dressing the player's forms: painting one robot's five skin textures (done for twelve
// robots when the game first needs a skin), and building the gameplay scene's forms (three robot
// models, three cars, six transformation objects, the snake) with the manager dressing them.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/content/robot_model.hpp"
#include "game/content/robot_skins.hpp"
#include "game/content/skin_textures.hpp"
#include "game/scenes/gameplay_forms.hpp"

namespace {

void BM_PaintOneRobotsSkin(benchmark::State& state) {
    const RobotSkin& skin = robot_skins()[3];
    for (auto _ : state)
        benchmark::DoNotOptimize(paint_skin_textures(skin, "Bench"));
}
BENCHMARK(BM_PaintOneRobotsSkin)->Unit(benchmark::kMillisecond);

void BM_BuildAndDressTheForms(benchmark::State& state) {
    skin_textures(0);  // painted once per process, as in the game
    for (auto _ : state) {
        eng::World world;
        eng::Construction batch;
        eng::GameObject* forms = eng::GameObject::create("Player_robot_components");
        std::array<eng::GameObject*, 3> robots{};
        for (int m = 0; m < 3; ++m)
            robots[static_cast<std::size_t>(m)] = build_robot_model(m, "Robot", forms);
        benchmark::DoNotOptimize(build_gameplay_forms(forms, robots, eng::Vector3(0.0f)));
    }
}
BENCHMARK(BM_BuildAndDressTheForms)->Unit(benchmark::kMillisecond);

}  // namespace
