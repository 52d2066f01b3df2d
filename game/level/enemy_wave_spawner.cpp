/*
 * Runs survival waves as a loop between kills, a follow-up timer and one placement routine. Each
 * request to spawn adds a single placement to pending_, and the routine works these off, searching
 * the mesh around the player and falling back to authored points. A placed enemy either fills the
 * wave or books the next follow-up; a kill redraws the wave size and asks for one more. Score is
 * the shared state: the count shown, the current stage and the end of the level are all worked out
 * from GameManager's totalScore, so it must be updated before Check_Wave_killed is called.
 */
#include "game/level/enemy_wave_spawner.hpp"

#include <limits>

#include <fmt/format.h>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/random.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_names.hpp"
#include "game/core/progress_unlocks.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"

namespace {

// Survival level n is played as level number 20 + n.
constexpr int first_survival_level = CareerLevelCount + 1;

// The upper bound is left out, as in the index draw in place(), so a wave is 2, 3 or 4 enemies.
int draw_wave_size() {
    return eng::Random::global().range(2, 5);
}

}  // namespace

void Enemy_Wave_Spawner::describe(eng::ClassDescriber& d) {
    d.field("Enemy_types", &Enemy_Wave_Spawner::Enemy_types);
    d.field("levelScore", &Enemy_Wave_Spawner::levelScore);
    d.field("transform_handler", &Enemy_Wave_Spawner::transform_handler);
    d.field("enemies_per_wave", &Enemy_Wave_Spawner::enemies_per_wave);
    d.field("enemies_spawned", &Enemy_Wave_Spawner::enemies_spawned);
    d.field("enemies_killed", &Enemy_Wave_Spawner::enemies_killed);
    d.field("Objective_text", &Enemy_Wave_Spawner::Objective_text);
    d.field("spawnpoints", &Enemy_Wave_Spawner::spawnpoints);
    d.op("Check_Wave_killed", &Enemy_Wave_Spawner::Check_Wave_killed);
    d.op("RandEnemyCount", &Enemy_Wave_Spawner::RandEnemyCount);
    d.op("Spawn_Enemy_Wave", &Enemy_Wave_Spawner::Spawn_Enemy_Wave);
    d.op("Spawn_Follow_Up", &Enemy_Wave_Spawner::Spawn_Follow_Up);
}

// The first survival level reads entry 0, the next entry 1. The -1 for a level without an entry
// makes start() return with active_ still false, which keeps the other entry points idle.
int Enemy_Wave_Spawner::target() const {
    const int index = GameManager::Instance().CurrentLevel - first_survival_level;
    if (index >= 0 && index < static_cast<int>(levelScore.size()))
        return levelScore[static_cast<std::size_t>(index)];
    eng::log::errorf(
        "Enemy_Wave_Spawner: levelScore has no entry {} for level {} ({} entries) in "
        "the inspector !",
        index, GameManager::Instance().CurrentLevel, levelScore.size());
    return -1;
}

void Enemy_Wave_Spawner::start() {
    GameManager& gm = GameManager::Instance();
    if (!gm.survivalMode)
        return;
    if (target() < 0)
        return;
    if (Enemy_types.empty()) {
        eng::log::error("Enemy_Wave_Spawner: Enemy_types is empty in the inspector !");
        return;
    }
    if (!transform_handler)
        transform_handler = Robot_AI::find_form_switcher();
    // Must be set before the first Spawn_Enemy_Wave, which returns at once while it is false. The
    // score is cleared before that call too, because the kinds drawn and the count shown depend on
    // it.
    active_ = true;
    gm.totalScore = 0;
    stage_ = 0;
    enemies_per_wave = draw_wave_size();
    Spawn_Enemy_Wave();
    show_count();
}

void Enemy_Wave_Spawner::on_disable() {
    // Routines stop with their object; a search cut off must not block the next for good.
    placing_ = false;
}

void Enemy_Wave_Spawner::show_count() {
    const int goal = target();
    if (eng::Text* t = Objective_text.get())
        t->text = fmt::format("{}/{}", GameManager::Instance().totalScore / points_per_kill,
                              goal / points_per_kill);
}

const std::vector<WaveStage>* Enemy_Wave_Spawner::stages() const {
    const int index = GameManager::Instance().CurrentLevel - first_survival_level;
    if (index < 0 || index >= static_cast<int>(levelWaves.size()))
        return nullptr;
    return &levelWaves[static_cast<std::size_t>(index)];
}

const std::vector<std::string>& Enemy_Wave_Spawner::current_kinds() const {
    const std::vector<WaveStage>* level = stages();
    if (!level)
        return Enemy_types;
    const auto s = static_cast<std::size_t>(stage());
    return s < level->size() && !(*level)[s].kinds.empty() ? (*level)[s].kinds : Enemy_types;
}

// The last stage whose `from` has been reached wins, which relies on the rising order. With stages
// from 0, 8 and 20, 10 kills give index 1. Below the first `from` the result is still 0.
int Enemy_Wave_Spawner::stage() const {
    const std::vector<WaveStage>* level = stages();
    if (!level)
        return 0;
    const int kills = GameManager::Instance().totalScore / points_per_kill;
    int s = 0;
    for (std::size_t i = 0; i < level->size(); ++i)
        if ((*level)[i].from <= kills)
            s = static_cast<int>(i);
    return s;
}

void Enemy_Wave_Spawner::drop_pickup() {
    if (pickupPoints.empty() || pickupPrefab.empty())
        return;
    // The index wraps, so with three points the pickups appear at 0, 1, 2 and then 0 again.
    const eng::Vector3 at = pickupPoints[next_pickup_++ % pickupPoints.size()];
    if (!eng::instantiate(pickupPrefab, at, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)))
        eng::log::errorf(
            "Enemy_Wave_Spawner: pickupPrefab \"{}\" is no template in the "
            "inspector !",
            pickupPrefab);
}

// Called once for a kill, after its points are in totalScore. It asks for one new enemy rather
// than a whole wave; the follow-ups bring the rest.
void Enemy_Wave_Spawner::Check_Wave_killed() {
    if (!active_)
        return;
    GameManager& gm = GameManager::Instance();
    ++enemies_killed;
    show_count();
    // A new stage: a breather's pickup before its enemies come.
    if (const int s = stage(); s > stage_) {
        // stage_ only moves up, so a stage drops its pickup once, and a kill that passes two
        // stages at once drops one.
        stage_ = s;
        eng::log::infof("Survival stage {} begins", s + 1);
        drop_pickup();
    }
    // Both sides are whole kills, the same division show_count uses, so the level ends exactly
    // when the text reads full. A target of 1010 is 25 kills and is met at 1000 points.
    if (gm.totalScore / points_per_kill < target() / points_per_kill) {
        enemies_killed = 0;
        enemies_per_wave = draw_wave_size();
        Spawn_Enemy_Wave();
        return;
    }
    eng::log::info("Objective counted..");
    enemies_killed = 0;
    // The waves end here; a later kill reports again, which the decided level pays nothing for.
    completed_ = true;
    // A search waiting for its next frame finds nothing pending when it resumes and ends without
    // placing an enemy.
    pending_ = 0;
    cancel_invoke(actions::Spawn_Follow_Up);
    gm.TaskComplete();
}

void Enemy_Wave_Spawner::RandEnemyCount() {
    if (!active_)
        return;
    enemies_per_wave = draw_wave_size();
    Spawn_Enemy_Wave();
}

void Enemy_Wave_Spawner::Spawn_Follow_Up() {
    // A wave filled meanwhile (its size redrawn below the count) starts no new one.
    if (enemies_spawned > 0)
        Spawn_Enemy_Wave();
}

// Asks for one placement. In a wave of 3, the first enemy books a follow-up, which places the
// second, which books another for the third; that one fills the wave and books none.
void Enemy_Wave_Spawner::Spawn_Enemy_Wave() {
    if (!active_ || completed_)
        return;
    ++pending_;
    // A running routine picks up the raised count itself, so a second one is not started beside
    // it.
    if (!placing_)
        start_coroutine(placement_routine());
}

const eng::GameObject* Enemy_Wave_Spawner::centre() const {
    const Transformation_Handler* forms = transform_handler.get();
    return forms ? forms->CurrentPlayer.get() : nullptr;
}

// The sample starts up to `radius` from the player and the mesh point may lie up to `radius` from
// the sample, hence the reach of 160 m for a radius of 80. A hit nearer than 70 m is rejected. The
// zero vector means no point, and a missed sample comes back as zero whichever way the distance
// test goes.
eng::Vector3 Enemy_Wave_Spawner::RandomNavmeshLocation(float radius) {
    const eng::GameObject* player = centre();
    if (!player)
        return eng::Vector3(0.0f);
    const eng::Vector3 from = player->transform().position();
    const eng::Vector3 source = from + eng::Random::global().inside_unit_sphere() * radius;
    const eng::Vector3 hit =
        eng::NavMesh::sample_position(source, radius).value_or(eng::Vector3(0.0f));
    return eng::distance(hit, from) >= min_spawn_distance ? hit : eng::Vector3(0.0f);
}

// Starting below zero lets even a point at distance 0 be chosen, so false means the list is empty,
// and `out` is then untouched. The minimum distance is not applied here, and on a tie the earlier
// point stays.
bool Enemy_Wave_Spawner::fallback_point(const eng::Vector3& from, eng::Vector3& out) const {
    float best = -1.0f;
    for (const eng::Vector3& p : spawnpoints) {
        const float d = eng::distance(p, from);
        if (d > best) {
            best = d;
            out = p;
        }
    }
    return best >= 0.0f;
}

eng::Routine Enemy_Wave_Spawner::placement_routine() {
    placing_ = true;
    int failed_frames = 0;
    while (pending_ > 0) {
        // Looked up again on each pass, since the player may change form or be destroyed while the
        // routine waits for a frame.
        const eng::GameObject* player = centre();
        if (!player) {
            // The player is gone (destroyed): nobody to send enemies at.
            eng::log::warning("Enemy_Wave_Spawner: no current player form; spawn skipped");
            pending_ = 0;
            break;
        }
        eng::Vector3 point(0.0f);
        for (int i = 0; i < tries_per_frame && point == eng::Vector3(0.0f); ++i)
            point = RandomNavmeshLocation(spawn_radius);
        if (point != eng::Vector3(0.0f)) {
            failed_frames = 0;
            place(point);
            continue;
        }
        // The first four failed frames wait and the fifth goes on to the authored points, so one
        // placement takes at most 5 x 30 = 150 samples.
        if (++failed_frames < search_frames) {
            co_await eng::next_frame();
            continue;
        }
        failed_frames = 0;
        const eng::Vector3 from = player->transform().position();
        if (fallback_point(from, point)) {
            eng::log::warningf(
                "Enemy_Wave_Spawner: no navigation mesh point {} m or more from "
                "the player after {} frames; spawning at ({}, {}, {})",
                min_spawn_distance, search_frames, point.x, point.y, point.z);
            place(point);
        } else {
            eng::log::error(
                "Enemy_Wave_Spawner: no navigation mesh point far enough from the "
                "player and spawnpoints is empty in the inspector !");
            // The request is given up; left pending, it would keep the search going with nowhere
            // to place the enemy.
            --pending_;
        }
    }
    placing_ = false;
}

void Enemy_Wave_Spawner::place(const eng::Vector3& point) {
    // Taken off before anything can fail. The caller loops again without waiting for a frame, so a
    // bad template that kept its request would be retried endlessly within one frame.
    --pending_;
    const std::vector<std::string>& kinds = current_kinds();
    // The upper bound is excluded, so the draw is a valid index as long as the list is not empty;
    // start() refuses an empty Enemy_types, and current_kinds passes over an empty stage list.
    const std::string& type = kinds[static_cast<std::size_t>(
        eng::Random::global().range(0, static_cast<int>(kinds.size())))];
    eng::GameObject* enemy = eng::instantiate(type, point, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (!enemy) {
        eng::log::errorf(
            "Enemy_Wave_Spawner: Enemy_types holds '{}', which is no enemy template "
            "in the inspector !",
            type);
        return;
    }
    enemy->set_name(fmt::format("Wave Enemy {}", ++spawned_total_));
    tune_enemy(*enemy, Enemy_tuning);
    // The count never runs past a wave size redrawn while the wave is being placed.
    if (++enemies_spawned >= enemies_per_wave) {
        enemies_spawned = 0;
        cancel_invoke(actions::Spawn_Follow_Up);
    } else {
        // Dropping the earlier booking keeps a single follow-up waiting, timed from the latest
        // enemy placed.
        cancel_invoke(actions::Spawn_Follow_Up);
        invoke(actions::Spawn_Follow_Up, follow_up_delay);
    }
}
