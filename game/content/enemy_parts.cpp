/*
 * Fits a robot or snake body with the components enemies share, from the hit capsule and agent to
 * the health bar and damage handling. add_enemy_parts runs once the body has its final scale, and
 * the builder adds weapons and tuning afterwards. tune_enemy then lets a placement override part
 * of that tuning.
 */
#include "game/content/enemy_parts.hpp"

#include "engine/core/game_object.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/content/opponent_damage.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/enemy_detail_level.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/enemies/enemy_marker_palette.hpp"
#include "game/enemies/enemy_steps.hpp"
#include "game/enemies/hit_reaction.hpp"
#include "game/enemies/robot_ai.hpp"

void add_enemy_parts(eng::GameObject& enemy, const EnemyBuild& build) {
    enemy.set_tag("Enemy");
    enemy.set_layer(Layers::Enemy);
    auto* capsule = enemy.add_component<eng::CapsuleCollider>();
    capsule->set_radius(build.radius);
    capsule->set_height(build.height);
    // The capsule's centre is lifted by half its height so its lower end rests at the feet: height
    // 2 gives a centre at 1.
    capsule->set_center({0.0f, build.height / 2.0f, 0.0f});
    // The agent moves it; the body only carries the capsule along for hits.
    auto* body = enemy.add_component<eng::Rigidbody>();
    body->set_kinematic(true);
    auto* agent = enemy.add_component<eng::NavMeshAgent>();
    // The capsule grows with the body's scale; the agent is told.
    const float scale = enemy.transform().local_scale().x;
    // At the brute's scale of 1.45, radius 0.5 becomes 0.725 and height 2 becomes 2.9.
    agent->set_radius(build.radius * scale);
    agent->set_height(build.height * scale);
    agent->set_angular_speed(360.0f);
    agent->set_acceleration(16.0f);
    enemy.add_component<Robot_AI>()->Is_Snake = build.is_snake;
    enemy.add_component<EnemySteps>()->stride = build.is_snake ? 2.5f : 1.6f;
    Enemy_HealthBar* bar = add_enemy_health_bar(enemy, build.bar_height);
    add_enemy_marker(enemy);
    add_opponent_damage(enemy, build.prefab, bar, false);
    enemy.add_component<HitReaction>();
    enemy.add_component<Enemy_DetailLevel>();
}

// Call it after apply_enemy_kind, which writes the same four fields and would undo it. ChaseSpeed
// is left as the kind set it.
void tune_enemy(eng::GameObject& enemy, const EnemyTuning& tuning) {
    auto* ai = enemy.get_component<Robot_AI>();
    if (!ai)
        return;
    ai->Detection_Radius = tuning.Detection_Radius;
    ai->Attack_Radius = tuning.Attack_Radius;
    ai->wanderRadius = tuning.wanderRadius;
    ai->wanderTimer = tuning.wanderTimer;
}
