/*
 * Brings a survival level to a steady fight before the timing starts. The set-up loads the scene,
 * sends the robot round its circle, tops up the enemies through the scene's own spawner and then
 * lets them approach. All of that happens inside the set-up callback, so none of those frames are
 * timed. The report then counts the enemies left when the run ends.
 */
#include "app/bench_survival.hpp"

#include "app/bench_enemies.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/enemy_wave_spawner.hpp"

namespace {

constexpr std::size_t enemy_count = 30;
// 20 seconds at 60 frames each, so 1200 untimed steps.
constexpr int approach_frames = 20 * 60;

void start_survival(eng::World& world) {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = gm.fpsMode = false;
    gm.survivalMode = true;
    gm.CurrentLevel = 40;  // the highest target: the run never ends the level
    world.load_scene_now("GamePlay");
    world.frame(eng::TimeState::fixed_delta);
    run_player_in_circle();
    eng::GameObject* obj = eng::GameObject::find("Enemy_Wave_Spawner");
    auto* spawner = obj ? obj->get_component<Enemy_Wave_Spawner>() : nullptr;
    // Without a spawner the set-up stops here, and the bench measures the scene as it was loaded,
    // with just the robot circling.
    if (!spawner)
        return;
    // Starts from the enemies already in the scene and takes each call as one more: with 4 present
    // it makes 26 calls.
    for (std::size_t n = eng::GameObject::find_objects_with_tag("Enemy").size(); n < enemy_count;
         ++n)
        spawner->Spawn_Enemy_Wave();
    // Requested enemies are placed over later frames, so the world has to step until none are
    // pending. Cancelling the spawner's timed calls comes only after that.
    while (spawner->placements_pending() > 0)
        world.frame(eng::TimeState::fixed_delta);
    // Exactly 30 for the whole run: no follow-ups.
    spawner->cancel_invoke();
    for (int i = 0; i < approach_frames; ++i)
        world.frame(eng::TimeState::fixed_delta);
}

// Runs after the last timed frame. Each stopped agent adds one to the count, and an enemy without
// an agent counts as alive but not as attacking.
void report(eng::World&, nlohmann::ordered_json& out) {
    const auto enemies = eng::GameObject::find_objects_with_tag("Enemy");
    // An attacking enemy stands (its agent stopped) and shoots.
    int attacking = 0;
    for (eng::GameObject* e : enemies)
        if (auto* agent = e->get_component<eng::NavMeshAgent>())
            attacking += agent->is_stopped();
    out["enemies"] = enemies.size();
    out["enemies_attacking"] = attacking;
}

}  // namespace

BenchScenario survival_30_bench() {
    return {"survival-30", 600, start_survival, report};
}
