/*
 * Looks up how much damage each kind of opponent takes and puts those amounts on the damage
 * component it adds. add_opponent_damage asks opponent_damage for the prefab's entry, and that
 * searches the table held by authored, which is read from the file at the first lookup.
 * parse_opponent_damage does no logging of its own: it hands refused entries back as text, and
 * authored reports them.
 */
#include "game/content/opponent_damage.hpp"

#include "engine/addons/weapon_effects.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/coin_pickup.hpp"
#include "game/content/effects.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/content/health_pickup.hpp"
#include "game/content/json_reader.hpp"
#include "game/enemies/damage_script_enemy.hpp"
#include "game/enemies/enemy_health_bar.hpp"

using nlohmann::json;

namespace {

constexpr const char* damage_file = "enemies/damage";

OpponentDamage read_entry(const JsonReader& r) {
    OpponentDamage d;
    d.damage_amount_bullet = r.number("damage_amount_bullet", 0.0f, 1.0f);
    d.damage_amount_rocket = r.number("damage_amount_rocket", 0.0f, 1.0f);
    d.damage_amount_punch = r.number("damage_amount_punch", 0.0f, 1.0f);
    d.damage_amount_Jump = r.number("damage_amount_Jump", 0.0f, 1.0f);
    // The field's current value serves as the fallback, so an entry without this member keeps the
    // struct's 0.5.
    d.special_attack_dmg = r.number_or("special_attack_dmg", d.special_attack_dmg, 0.0f, 1.0f);
    d.killPoints = r.integer("killPoints", 0);
    return d;
}

const std::map<std::string, OpponentDamage>& authored() {
    // A failed read is kept as an empty map, so the file is not tried again and every later lookup
    // logs its own miss.
    static const std::map<std::string, OpponentDamage> entries = [] {
        std::string damage;
        const std::optional<json> j = read_authored_json(damage_file, "opponents", false, damage);
        if (!j) {
            eng::log::errorf("Opponent damage {}.json refused ({}): opponents take no damage",
                             damage_file, damage);
            return std::map<std::string, OpponentDamage>{};
        }
        std::vector<std::string> refused;
        auto parsed = parse_opponent_damage(*j, refused);
        for (const std::string& line : refused)
            eng::log::errorf("Opponent damage {}.json {}", damage_file, line);
        return parsed;
    }();
    return entries;
}

}  // namespace

std::map<std::string, OpponentDamage> parse_opponent_damage(const json& j,
                                                            std::vector<std::string>& refused) {
    std::map<std::string, OpponentDamage> out;
    // This at call stands outside the try, so a document without "opponents" throws out of the
    // function. Callers need to have checked for that key.
    for (const auto& [name, entry] : j.at("opponents").items()) {
        try {
            // The right side of the assignment is evaluated first, so when read_entry throws, no
            // default entry is left behind under this name.
            out[name] = read_entry(JsonReader(entry, "", "entry"));
        } catch (const Malformed& e) {
            refused.push_back("entry " + name + " refused: " + e.what());
        }
    }
    return out;
}

const OpponentDamage* opponent_damage(std::string_view prefab) {
    const auto& entries = authored();
    // The map's default ordering cannot compare against a string_view, hence the temporary string.
    const auto it = entries.find(std::string(prefab));
    if (it == entries.end()) {
        eng::log::errorf("Opponent damage {}.json has no usable entry {}: it takes no damage",
                         damage_file, prefab);
        return nullptr;
    }
    // Points into the static map, which is not modified once built, so the pointer can be kept for
    // as long as the process runs.
    return &it->second;
}

damage_script_enemy* add_opponent_damage(eng::GameObject& opponent, std::string_view prefab,
                                         Enemy_HealthBar* bar, bool traffic_car) {
    auto* d = opponent.add_component<damage_script_enemy>();
    d->explosion_effect = effect_prefab("Explosion", eng::plain_explosion);
    d->coinPack = coin_prefab;
    d->healthPack = health_prefab;
    d->woosh_death_effect = {std::string(woosh_coin_effect), std::string(woosh_health_effect)};
    d->Health_slider = bar;
    d->is_traffic_car = traffic_car;
    // Without an entry the component still has its effects, pickups and bar; its amounts stay at
    // the component's own defaults.
    if (const OpponentDamage* a = opponent_damage(prefab)) {
        d->damage_amount_bullet = a->damage_amount_bullet;
        d->damage_amount_rocket = a->damage_amount_rocket;
        d->damage_amount_punch = a->damage_amount_punch;
        d->damage_amount_Jump = a->damage_amount_Jump;
        d->special_attack_dmg = a->special_attack_dmg;
        d->killPoints = a->killPoints;
    }
    return d;
}
