#pragma once
// Survival mode's waves: keeps sending enemies at the player on the navigation mesh, 70 to 160 m
// from the player's current form, shows the kills against the level's target and reports one
// completed task when the target is reached. 40 score points count as one kill; the enemies'
// death handling adds a kill's points to GameManager::totalScore and then calls
// Check_Wave_killed. Outside survival mode it does nothing.
//
// Each placement first searches the mesh, at most `tries_per_frame` samples in one frame; when
// none qualifies it tries again next frame, and after `search_frames` frames it places the enemy
// at the authored spawn point farthest from the player, with a warning, so a frame never hangs.
// Each placed enemy that leaves the wave short brings a follow-up `follow_up_delay` s later.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/content/enemy_parts.hpp"

namespace eng {
class Text;
}
class Transformation_Handler;

// One stage of a survival level's waves: from `from` kills shown on, enemies come from `kinds`.
struct WaveStage {
    int from = 0;
    std::vector<std::string> kinds;
};

class Enemy_Wave_Spawner : public eng::Behaviour {
    ENG_COMPONENT(Enemy_Wave_Spawner)
    static void describe(eng::ClassDescriber& d);

    static constexpr int points_per_kill = 40;
    static constexpr float spawn_radius = 80.0f;
    static constexpr float min_spawn_distance = 70.0f;
    static constexpr int tries_per_frame = 30;
    static constexpr int search_frames = 5;
    static constexpr float follow_up_delay = 6.0f;

    std::vector<std::string> Enemy_types;  // enemy prefabs, chosen with equal chance
    std::vector<int> levelScore;           // survival level n's target is entry n - 1
    // The centre of the search is its CurrentPlayer, so it follows the player into the car or
    // the snake; found in the scene when unset.
    eng::Ref<Transformation_Handler> transform_handler;
    int enemies_per_wave = 0;
    int enemies_spawned = 0;
    int enemies_killed = 0;
    eng::Ref<eng::Text> Objective_text;
    // Where an enemy goes when the search finds no mesh point: the farthest from the player.
    std::vector<eng::Vector3> spawnpoints;
    EnemyTuning Enemy_tuning;  // given to every enemy placed
    // Survival level n's stages at entry n - 1, in rising `from`; a level without any draws from
    // Enemy_types throughout.
    std::vector<std::vector<WaveStage>> levelWaves;
    // When a new stage begins, `pickupPrefab` (a health pack) appears at the next of these.
    std::vector<eng::Vector3> pickupPoints;
    std::string pickupPrefab;

    void start() override;
    void on_disable() override;

    void Check_Wave_killed();
    void RandEnemyCount();
    void Spawn_Enemy_Wave();
    // One mesh sample: a point on the mesh at least 70 m from the player, or the zero vector.
    eng::Vector3 RandomNavmeshLocation(float radius);
    // The follow-up spawn of a wave that is not yet full.
    void Spawn_Follow_Up();

    // The current level's target, or -1 (after an error) when it has none.
    int target() const;
    // Whether the spawner runs this level: survival mode with a target and enemy types.
    bool active() const { return active_; }
    int placements_pending() const { return pending_; }
    // The enemy prefabs the current stage draws from.
    const std::vector<std::string>& current_kinds() const;
    // The index of the current stage (0 without stages).
    int stage() const;

  private:
    // This level's stages (null when it has none).
    const std::vector<WaveStage>* stages() const;
    eng::Routine placement_routine();
    void place(const eng::Vector3& point);
    bool fallback_point(const eng::Vector3& centre, eng::Vector3& out) const;
    const eng::GameObject* centre() const;
    void show_count();

    bool active_ = false;
    bool completed_ = false;
    int pending_ = 0;  // placements asked for and not yet made
    bool placing_ = false;
    int spawned_total_ = 0;
    int stage_ = 0;
    std::size_t next_pickup_ = 0;
    void drop_pickup();
};
