#pragma once
// How hard each damageable opponent is to kill, per prefab, from assets/enemies/damage.json:
//   {"opponents": {"EnemyRobot": {"damage_amount_bullet": 0.25, "damage_amount_rocket": 0.5,
//     "damage_amount_punch": 0.2, "damage_amount_Jump": 0.25, "special_attack_dmg": 0.5,
//     "killPoints": 40}, ...}}
// Amounts are fractions of a full health bar (0..1); `special_attack_dmg` may be left out (0.5);
// `killPoints` is the survival score of a kill (40 points count as one kill on the display).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
}
class damage_script_enemy;
class Enemy_HealthBar;

struct OpponentDamage {
    float damage_amount_bullet = 0.0f;
    float damage_amount_rocket = 0.0f;
    float damage_amount_punch = 0.0f;
    float damage_amount_Jump = 0.0f;
    float special_attack_dmg = 0.5f;
    int killPoints = 0;
};

// The well-formed entries by prefab name; each malformed one is left out with a line in
// `refused` naming the entry and its field.
std::map<std::string, OpponentDamage> parse_opponent_damage(const nlohmann::json& j,
                                                            std::vector<std::string>& refused);

// The authored entry of `prefab` (read once per process); nothing, after an error naming the
// file and the prefab, when the file or the entry is unusable.
const OpponentDamage* opponent_damage(std::string_view prefab);

// The health component on `opponent`, lowering `bar`, with the game's explosion, pickups and
// woosh effects and the authored amounts of `prefab` (all 0 but the special attack's when the
// entry is unusable).
damage_script_enemy* add_opponent_damage(eng::GameObject& opponent, std::string_view prefab,
                                         Enemy_HealthBar* bar, bool traffic_car);
