/*
 * Builds what survival mode adds to the gameplay scene, in two calls made at different times. The
 * arena wall goes up before the navigation mesh is baked and does nothing in other modes. The wave
 * spawner comes after the HUD, because it writes to a text in the HUD's survival panel.
 */
#include "game/scenes/gameplay_survival.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/ui/text.hpp"
#include "game/content/health_pickup.hpp"
#include "game/content/surface_library.hpp"
#include "game/content/survival_waves.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/layers.hpp"
#include "game/level/enemy_wave_spawner.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/gameplay_navmesh.hpp"

void build_survival_arena() {
    if (!GameManager::Instance().survivalMode)
        return;
    constexpr float height = 4.0f, thickness = 1.0f;
    // Just inside the baked area, so the wall blocks the mesh's edge too.
    const eng::Vector2 lo = gameplay_navmesh_min + eng::Vector2(thickness);
    // Each wall is centred on these lines: if the baked area began at -100, the wall would be
    // centred on -99 and reach from -99.5 to -98.5.
    const eng::Vector2 hi = gameplay_navmesh_max - eng::Vector2(thickness);
    const eng::Vector2 mid = (lo + hi) * 0.5f, span = hi - lo;
    // The extra thickness closes the corners: for a span of 200 the wall is 201 long, half a metre
    // past the centre line at each end. Centres at half height put the base at y = 0.
    const struct {
        const char* name;
        eng::Vector3 centre, size;
    } walls[] = {
        {"Wall South", {mid.x, height / 2.0f, lo.y}, {span.x + thickness, height, thickness}},
        {"Wall North", {mid.x, height / 2.0f, hi.y}, {span.x + thickness, height, thickness}},
        {"Wall West", {lo.x, height / 2.0f, mid.y}, {thickness, height, span.y + thickness}},
        {"Wall East", {hi.x, height / 2.0f, mid.y}, {thickness, height, span.y + thickness}},
    };
    static const eng::MeshPtr unit_box = eng::make_box();
    eng::GameObject* arena = eng::GameObject::create("SurvivalArena");
    for (const auto& w : walls) {
        eng::GameObject* wall = eng::GameObject::create(w.name, arena);
        // The follow camera's line of sight and the robots' ground check both use this layer.
        wall->set_layer(Layers::Environment);
        wall->transform().set_position(w.centre);
        // Mesh and collider are given no size of their own; this scale sizes both.
        wall->transform().set_local_scale(w.size);
        wall->add_component<eng::MeshFilter>()->set_mesh(unit_box);
        // The larger of x and z is the wall's length, whichever way it runs.
        wall->add_component<eng::MeshRenderer>()->set_shared_material(
            surface_material("Concrete", "Arena Wall", {0.55f, 0.55f, 0.58f, 1.0f},
                             {std::max(w.size.x, w.size.z), height}));
        wall->add_component<eng::BoxCollider>();
    }
}

Enemy_Wave_Spawner* build_survival_waves(Transformation_Handler* forms,
                                         eng::GameObject& survival_panel) {
    SurvivalWaves waves = load_survival_waves();
    auto* spawner =
        eng::GameObject::create("Enemy_Wave_Spawner")->add_component<Enemy_Wave_Spawner>();
    spawner->Enemy_types = std::move(waves.Enemy_types);
    spawner->levelScore = std::move(waves.levelScore);
    spawner->Enemy_tuning = waves.Enemy_tuning;
    spawner->spawnpoints = std::move(waves.spawnpoints);
    spawner->levelWaves = std::move(waves.levelWaves);
    spawner->pickupPoints = std::move(waves.pickupPoints);
    spawner->pickupPrefab = health_prefab;
    spawner->transform_handler = forms;
    // Without a "ScoreText" the spawner's Objective_text stays unset.
    if (eng::Transform* score = survival_panel.transform().find("ScoreText"))
        spawner->Objective_text = score->game_object().get_component<eng::Text>();
    // The spawner belongs to its game object, so the caller need not keep the pointer.
    return spawner;
}
