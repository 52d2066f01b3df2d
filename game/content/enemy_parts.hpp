#pragma once
// What every enemy kind carries besides its body: the tag "Enemy" on the enemy layer, a capsule
// the player's shots and blows strike, a navigation agent, Robot_AI, the health bar above it and
// its minimap marker, and the health component that kills it. Part of each enemy prefab.
#include <string>

namespace eng {
class GameObject;
}

struct EnemyBuild {
    const char* prefab = "";  // names its authored damage amounts
    bool is_snake = false;
    float radius = 0.5f;      // of the capsule and the agent, before the body's scale
    float height = 2.0f;      // of the capsule and the agent, before the body's scale
    float bar_height = 2.6f;  // the health bar above the feet
};

// The parts on `enemy`, whose body and Animator are already in place, with the health component
// damage_script_enemy lowering the "HealthBar" child's fill.
void add_enemy_parts(eng::GameObject& enemy, const EnemyBuild& build);

// Authored tuning of one enemy: its Robot_AI radii and wander values.
struct EnemyTuning {
    float Detection_Radius = 25.0f;
    float Attack_Radius = 10.0f;
    float wanderRadius = 15.0f;
    float wanderTimer = 5.0f;
};

void tune_enemy(eng::GameObject& enemy, const EnemyTuning& tuning);
