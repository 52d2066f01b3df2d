#pragma once
// What each enemy kind does, from assets/enemies/kinds.json (format in docs/levels.md): its
// movement, its gun or its blow, and how hard it hits, scaled by the running level's difficulty
// from the same file. Every field of a kind is optional; a malformed one is refused on its own,
// with an error naming the file, the kind and the field, and keeps its built-in value.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
}

struct EnemyKind {
    // Robot_AI, where a level's placement does not say otherwise.
    float Detection_Radius = 25.0f;
    float Attack_Radius = 10.0f;
    float wanderRadius = 15.0f;
    float wanderTimer = 5.0f;
    float ChaseSpeed = 7.0f;
    // The gun (Enemy_Gun): damage a shot takes off the player's bar, shots a second, aim error.
    float shot_damage = 0.015f;
    float fire_rate = 1.5f;
    float spread = 4.0f;
    float spread_per_metre = 0.15f;
    float spread_per_speed = 1.2f;
    // The blow (Enemy_Melee): damage, seconds between blows, reach in metres.
    float melee_damage = 0.02f;
    float melee_interval = 1.0f;
    float melee_reach = 3.0f;
    // Keeping its distance (Enemy_Strafe): the distance it backs off to, its sideways speed and
    // how long it runs one way.
    float keep_distance = 12.0f;
    float strafe_speed = 3.5f;
    float strafe_time = 1.6f;
    // A boss (Enemy_Boss): health fractions at which its second and third phases begin, seconds
    // between special attacks, shots in one, minions called in the last phase, at most alive.
    float phase_two = 0.66f;
    float phase_three = 0.33f;
    float special_every = 6.0f;
    int special_shots = 10;
    float minion_every = 10.0f;
    int max_minions = 3;
};

// The running level's difficulty: the factor on every kind's damage and rate of fire.
struct Difficulty {
    std::vector<float> career;    // career and first-person level n at n - 1
    std::vector<float> survival;  // survival level n (level number 20 + n) at n - 1
    float free = 1.0f;            // free roam
};

struct EnemyKinds {
    std::map<std::string, EnemyKind> kinds;
    Difficulty difficulty;
};

// The kinds and difficulty in `j`; each refused field or entry is a line in `refused`.
EnemyKinds parse_enemy_kinds(const nlohmann::json& j, std::vector<std::string>& refused);

// The authored kind (read once per process); built-in values, after an error, for a kind the
// file does not hold.
const EnemyKind& enemy_kind(std::string_view kind);

// The factor of the session's level (1 where the file gives none).
float level_difficulty();

// Sets the kind's values on the enemy's Robot_AI, Enemy_Gun (and its launcher), Enemy_Melee,
// Enemy_Strafe and Enemy_Boss, those it has, damage and rate of fire times `difficulty`.
void apply_enemy_kind(eng::GameObject& enemy, const EnemyKind& kind, float difficulty);

// The prefab of a level's enemy `kind` ("robot" is the grunt), or null for no such kind.
const char* enemy_prefab_for(std::string_view kind);
