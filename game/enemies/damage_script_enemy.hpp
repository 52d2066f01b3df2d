#pragma once
// The health of every damageable opponent: the enemy robots and snakes and the destructible
// traffic cars. Five hit messages each take the component's own amount off the health bar's
// fill (an argument sent with them is ignored); the hit that empties the bar kills, whatever its
// kind. A death explodes, drops a coin or a health pack (even odds) 1.5 m up with its "woosh"
// 3.5 m up, takes the opponent's minimap marker off, deactivates the opponent and reports the
// kill once: in survival mode as `killPoints` on the score and to the wave spawner (when the
// scene has one), otherwise as a completed task of the level.
//
// A traffic car is removed whole (the object two levels up holds the car; without one it
// removes its own object, after an error) and never completes a task: outside survival its
// death counts for nothing, in survival it scores like any kill.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

class Enemy_HealthBar;
class Enemy_Wave_Spawner;

class damage_script_enemy : public eng::Behaviour {
    ENG_COMPONENT(damage_script_enemy)
    static void describe(eng::ClassDescriber& d);

    static constexpr float pack_height = 1.5f;
    static constexpr float woosh_above_pack = 2.0f;
    static constexpr float effect_lifetime = 3.0f;
    static constexpr float empty_crumb = 1e-4f;  // health below it is an empty bar

    std::string explosion_effect;  // prefab spawned where the opponent dies
    std::string coinPack;          // pickup prefabs, one of which each death drops
    std::string healthPack;
    eng::Ref<Enemy_HealthBar> Health_slider;  // its fill is the health
    float damage_amount_bullet = 0.0f;        // "ReceiveDamage"
    float damage_amount_rocket = 0.0f;        // "ApplyDamage"
    float damage_amount_punch = 0.0f;         // "PunchDamage"
    float damage_amount_Jump = 0.0f;          // "PlayerJumpDamage"
    float special_attack_dmg = 0.5f;          // "SpecialAttackDamage"
    // Element 0 goes with a coin drop, element 1 with a health drop.
    std::vector<std::string> woosh_death_effect;
    eng::Ref<eng::GameObject> pack;  // the pickup the death dropped
    eng::Vector3 temp{0.0f};         // where the last drop went
    bool is_traffic_car = false;
    int killPoints = 0;  // survival score per kill
    // False for a boss's minion: its death is no objective, no score and no wave kill.
    bool reportsKill = true;
    eng::Ref<Enemy_Wave_Spawner> ES;

    void awake() override;

    void ReceiveDamage();
    void ApplyDamage();
    void PunchDamage();
    void PlayerJumpDamage();
    void SpecialAttackDamage();
    // The drop of every death: a coin or a health pack, with its effect.
    void generatePack();

    float health() const;
    bool dead() const { return dead_; }

  private:
    enum class Marker { hide, destroy };
    void hit(float amount, Marker marker, const char* log_line);
    void die(Marker marker, const char* log_line);
    void remove_marker(Marker marker);
    void remove_opponent();
    void report_kill();
    void set_health(float v);

    bool dead_ = false;
};
