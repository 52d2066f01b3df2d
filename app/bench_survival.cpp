/*
 * Measures survival mode with a fixed number of enemies. The setup fills the arena through the
 * game's own wave spawner, stops further spawns and lets the enemies close in before timing
 * starts. The check demands the exact number both before and after the timed run, so an enemy lost
 * on the way voids the figures. Names with a count are parsed here, so a size need not be
 * registered beforehand.
 */
#include "app/bench_survival.hpp"

#include <charconv>
#include <string>

#include "app/bench_enemies.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/enemy_wave_spawner.hpp"

namespace {

constexpr std::size_t most_enemies = 1000;
// 1200 frames, which is twenty seconds at 60 frames a second.
constexpr int approach_frames = 20 * 60;

void start_survival(eng::World& world, std::size_t enemy_count) {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = gm.fpsMode = false;
    gm.survivalMode = true;
    gm.CurrentLevel = 40;  // the highest target: the run never ends the level
    world.load_scene_now("GamePlay");
    world.frame(eng::TimeState::fixed_delta);
    run_player_in_circle();
    eng::GameObject* obj = eng::GameObject::find("Enemy_Wave_Spawner");
    auto* spawner = obj ? obj->get_component<Enemy_Wave_Spawner>() : nullptr;
    // Leaves the arena as the scene made it; check_count then judges whatever number is there.
    if (!spawner)
        return;
    // Starts from the enemies already present and counts one per call: with 4 standing and 30
    // wanted, the spawner is called 26 times.
    for (std::size_t n = eng::GameObject::find_objects_with_tag("Enemy").size(); n < enemy_count;
         ++n)
        spawner->Spawn_Enemy_Wave();
    // Placements are completed while frames run, so the world is stepped until none is waiting.
    while (spawner->placements_pending() > 0)
        world.frame(eng::TimeState::fixed_delta);
    // Exactly enemy_count for the whole run: no follow-ups.
    spawner->cancel_invoke();
    // Part of the setup and therefore untimed: the measured frames begin with the enemies already
    // close.
    for (int i = 0; i < approach_frames; ++i)
        world.frame(eng::TimeState::fixed_delta);
}

// The figures are for enemy_count enemies only if that many stand in the arena.
std::string check_count(std::size_t enemy_count) {
    const std::size_t live = eng::GameObject::find_objects_with_tag("Enemy").size();
    if (live == enemy_count)
        return {};
    return "the arena holds " + std::to_string(live) + " enemies, not " +
           std::to_string(enemy_count);
}

void report(eng::World& world, nlohmann::ordered_json& out) {
    const auto enemies = eng::GameObject::find_objects_with_tag("Enemy");
    // An attacking enemy stands (its agent stopped) and shoots.
    int attacking = 0;
    for (eng::GameObject* e : enemies)
        if (auto* agent = e->get_component<eng::NavMeshAgent>())
            attacking += agent->is_stopped();
    out["enemies"] = enemies.size();
    out["enemies_attacking"] = attacking;
    out["physics_pairs"] = world.system<eng::PhysicsWorld>().pair_count();
}

}  // namespace

BenchScenario survival_bench(std::size_t enemy_count) {
    return {"survival-" + std::to_string(enemy_count), 600,
            [enemy_count](eng::World& world) { start_survival(world, enemy_count); }, report,
            [enemy_count](eng::World&, std::int64_t) { return check_count(enemy_count); }};
}

std::optional<BenchScenario> survival_bench_named(std::string_view name) {
    constexpr std::string_view prefix = "survival-";
    if (!name.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    std::size_t count = 0;
    // Parsing stops at the first character that is not a digit, so "12x" gives 12 with end short
    // of the text's end, and a number too large for the type sets error. Both are refused below,
    // as are "survival-0", by its leading zero, and "survival-1001", by the limit.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // Digits only, as the name is written back: "survival-030" or "survival-+5" is no scenario.
    if (digits.empty() || digits.front() == '0' || error != std::errc() ||
        end != digits.data() + digits.size() || count > most_enemies)
        return std::nullopt;
    return survival_bench(count);
}
