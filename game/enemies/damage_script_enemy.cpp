/*
 * Turns hits on an enemy or a traffic car into lost health and, once that is gone, into a single
 * death. The five damage methods differ only in amount, marker treatment and log line; each goes
 * through hit, which lowers the health bar and calls die when it is empty. die then shows the
 * effects, drops a pickup, clears the map marker, switches the object off and reports the kill.
 * dead_ makes later hits do nothing.
 */
#include "game/enemies/damage_script_enemy.hpp"

#include "engine/addons/minimap_marker.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/log.hpp"
#include "game/content/game_sounds.hpp"
#include "game/core/game_manager.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/level/enemy_wave_spawner.hpp"

void damage_script_enemy::describe(eng::ClassDescriber& d) {
    d.op("ReceiveDamage", &damage_script_enemy::ReceiveDamage);
    d.op("ApplyDamage", &damage_script_enemy::ApplyDamage);
    d.op("PunchDamage", &damage_script_enemy::PunchDamage);
    d.op("PlayerJumpDamage", &damage_script_enemy::PlayerJumpDamage);
    d.op("SpecialAttackDamage", &damage_script_enemy::SpecialAttackDamage);
    d.op("generatePack", &damage_script_enemy::generatePack);
    d.field("explosion_effect", &damage_script_enemy::explosion_effect);
    d.field("coinPack", &damage_script_enemy::coinPack);
    d.field("healthPack", &damage_script_enemy::healthPack);
    d.field("Health_slider", &damage_script_enemy::Health_slider);
    d.field("damage_amount_bullet", &damage_script_enemy::damage_amount_bullet);
    d.field("damage_amount_rocket", &damage_script_enemy::damage_amount_rocket);
    d.field("damage_amount_punch", &damage_script_enemy::damage_amount_punch);
    d.field("damage_amount_Jump", &damage_script_enemy::damage_amount_Jump);
    d.field("special_attack_dmg", &damage_script_enemy::special_attack_dmg);
    d.field("woosh_death_effect", &damage_script_enemy::woosh_death_effect);
    d.field("pack", &damage_script_enemy::pack);
    d.field("temp", &damage_script_enemy::temp);
    d.field("is_traffic_car", &damage_script_enemy::is_traffic_car);
    d.field("killPoints", &damage_script_enemy::killPoints);
    d.field("reportsKill", &damage_script_enemy::reportsKill);
    d.field("ES", &damage_script_enemy::ES);
    d.readonly("health", &damage_script_enemy::health);
    d.readonly("dead", &damage_script_enemy::dead);
}

void damage_script_enemy::awake() {
    // The search result replaces whatever ES held before, including a reference set in the editor.
    ES = eng::GameObject::find_first_component<Enemy_Wave_Spawner>();
    set_health(1.0f);
}

// The bar's fill is the health itself; no second number is kept, so anything that changes the fill
// changes the health. Without a bar this reads 0.
float damage_script_enemy::health() const {
    const Enemy_HealthBar* bar = Health_slider.get();
    return bar ? bar->fill_amount() : 0.0f;
}

void damage_script_enemy::set_health(float v) {
    if (Enemy_HealthBar* bar = Health_slider.get())
        bar->set_fill_amount(v);
}

// Bullets and rockets hide the map marker, the other three kinds of hit destroy it. Only die uses
// that choice, so the killing blow decides it.
void damage_script_enemy::ReceiveDamage() {
    hit(damage_amount_bullet, Marker::hide, "DESTROY_ICON==>ReceiveDamage");
}

void damage_script_enemy::ApplyDamage() {
    hit(damage_amount_rocket, Marker::hide, "DESTROY_ICON========ApplyDamage");
}

void damage_script_enemy::PunchDamage() {
    hit(damage_amount_punch, Marker::destroy, nullptr);
}

void damage_script_enemy::PlayerJumpDamage() {
    hit(damage_amount_Jump, Marker::destroy, nullptr);
}

void damage_script_enemy::SpecialAttackDamage() {
    hit(special_attack_dmg, Marker::destroy, nullptr);
}

void damage_script_enemy::hit(float amount, Marker marker, const char* log_line) {
    // Several hits can arrive in the frame of the death (a blast, a punch and a shot): the
    // first one kills, the rest find nobody.
    if (dead_)
        return;
    // Has to come before the health test: without a bar health() is 0, and the first hit would
    // kill.
    if (!Health_slider) {
        eng::log::errorf("damage_script_enemy on {}: Health_slider is not set in the inspector !",
                         game_object().name());
        return;
    }
    if (health() > 0.0f) {
        // Five hits of 0.2 empty a bar, though their float sum leaves a crumb behind.
        const float left = health() - amount;
        // Anything below empty_crumb becomes exactly 0, overshoot included: 0.3 off a bar at 0.2
        // leaves -0.1, which is stored as 0 and passes the death test below.
        set_health(left < empty_crumb ? 0.0f : left);
    }
    if (health() <= 0.0f)
        die(marker, log_line);
}

// The order matters: dead_ is set first so that a hit arriving during these steps returns at once,
// and the position is used for effects and pickup while the object is still active. The kill is
// reported last, when the object is already switched off.
void damage_script_enemy::die(Marker marker, const char* log_line) {
    dead_ = true;
    const eng::Transform& t = transform();
    eng::spawn_effect(explosion_effect, t.position(), t.rotation(), nullptr, effect_lifetime,
                      "damage_script_enemy: explosion_effect");
    play_effect_at("EnemyDeath", t.position());
    generatePack();
    remove_marker(marker);
    if (log_line)
        eng::log::info(log_line);
    remove_opponent();
    report_kill();
}

void damage_script_enemy::remove_marker(Marker marker) {
    eng::MinimapMarker* m = game_object().get_component<eng::MinimapMarker>();
    if (!m) {
        // Cars stand unmarked; an enemy without one just has nothing to take off the map.
        if (!is_traffic_car)
            eng::log::warningf("damage_script_enemy on {}: no minimap marker to remove",
                               game_object().name());
        return;
    }
    if (marker == Marker::hide)
        m->hide(true);
    else
        m->destroy_item(true);
}

// An enemy switches off its own object, a traffic car its grandparent. A car without one falls
// back to its own object, so it still disappears and the death runs on to report_kill.
void damage_script_enemy::remove_opponent() {
    eng::GameObject* whole = &game_object();
    if (is_traffic_car) {
        eng::Transform* parent = transform().parent();
        eng::Transform* holder = parent ? parent->parent() : nullptr;
        if (holder)
            whole = &holder->game_object();
        else
            eng::log::errorf(
                "damage_script_enemy on {}: a traffic car needs the object two levels up that "
                "holds the whole car; removing the car's own object",
                game_object().name());
    }
    // Deactivated rather than destroyed, because report_kill still reads this component's fields
    // afterwards.
    whole->set_active(false);
}

void damage_script_enemy::report_kill() {
    if (!reportsKill)
        return;
    GameManager& gm = GameManager::Instance();
    // Survival is tested before the car check, so there a traffic car with reportsKill set earns
    // killPoints and has the wave checked like any other enemy. Outside survival, only enemies
    // that are not cars complete a task.
    if (gm.survivalMode) {
        gm.totalScore += killPoints;
        if (Enemy_Wave_Spawner* spawner = ES.get())
            spawner->Check_Wave_killed();
        return;
    }
    // A car in the street is no objective of a level.
    if (!is_traffic_car)
        gm.TaskComplete();
}

// One random number picks both the pickup and its effect: 1 means healthPack, anything else
// coinPack, and the same number indexes woosh_death_effect. That list must therefore hold the coin
// effect first and the health effect second.
void damage_script_enemy::generatePack() {
    const int choice = eng::Random::global().range(0, 2);
    const eng::Transform& t = transform();
    temp = t.position() + eng::Vector3{0.0f, pack_height, 0.0f};
    const std::string& prefab = choice == 1 ? healthPack : coinPack;
    // An empty prefab name skips instantiation and ends in the same error as a failed one; the
    // effect below is still tried.
    pack = prefab.empty() ? nullptr : eng::instantiate(prefab, temp, t.rotation());
    if (!pack)
        eng::log::errorf("damage_script_enemy on {}: no pickup from {} \"{}\"",
                         game_object().name(), choice == 1 ? "healthPack" : "coinPack", prefab);
    // Added on top of pack_height, so the effect appears above the pickup, and temp ends up
    // holding the effect's position, not the pickup's.
    temp.y += woosh_above_pack;
    if (static_cast<std::size_t>(choice) < woosh_death_effect.size())
        eng::spawn_effect(woosh_death_effect[static_cast<std::size_t>(choice)], temp, t.rotation(),
                          nullptr, effect_lifetime, "damage_script_enemy: woosh_death_effect");
    else
        eng::log::errorf(
            "damage_script_enemy on {}: woosh_death_effect has no element {} in the inspector !",
            game_object().name(), choice);
}
