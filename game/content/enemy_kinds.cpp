/*
 * Turns the authored enemy file into tuning values and writes them onto freshly built enemies. The
 * first lookup of a kind or a difficulty parses the file into one shared table, logging what was
 * refused; later lookups read that table. A builder fetches its kind and the level's factor, then
 * has both applied to the components it has attached. A separate fixed table maps the kind names
 * used by levels to prefab names.
 */
#include "game/content/enemy_kinds.hpp"

#include <fmt/format.h>

#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/enemy_boss.hpp"
#include "game/content/enemy_brute.hpp"
#include "game/content/enemy_gunner.hpp"
#include "game/content/enemy_robot.hpp"
#include "game/content/enemy_snake.hpp"
#include "game/content/enemy_structures.hpp"
#include "game/content/json_reader.hpp"
#include "game/core/game_manager.hpp"
#include "game/enemies/enemy_boss.hpp"
#include "game/enemies/enemy_gun.hpp"
#include "game/enemies/enemy_melee.hpp"
#include "game/enemies/enemy_strafe.hpp"
#include "game/enemies/robot_ai.hpp"

using nlohmann::json;

namespace {

constexpr const char* kinds_file = "enemies/kinds";

// Ties a key of the file to the EnemyKind member it fills and the limits it must keep, so one loop
// can read all the float fields.
struct NumberField {
    const char* name;
    float EnemyKind::*member;
    float min, max;
};

// A float added to EnemyKind needs a row here too; without one its key in the file is refused as
// unknown and the built-in value stays.
constexpr NumberField number_fields[] = {
    {"Detection_Radius", &EnemyKind::Detection_Radius, 0.0f, 500.0f},
    {"Attack_Radius", &EnemyKind::Attack_Radius, 0.0f, 500.0f},
    {"wanderRadius", &EnemyKind::wanderRadius, 0.0f, 500.0f},
    {"wanderTimer", &EnemyKind::wanderTimer, -1000.0f, 1000.0f},
    {"ChaseSpeed", &EnemyKind::ChaseSpeed, 0.0f, 30.0f},
    {"shot_damage", &EnemyKind::shot_damage, 0.0f, 1.0f},
    {"fire_rate", &EnemyKind::fire_rate, 0.0f, 30.0f},
    {"spread", &EnemyKind::spread, 0.0f, 90.0f},
    {"spread_per_metre", &EnemyKind::spread_per_metre, 0.0f, 10.0f},
    {"spread_per_speed", &EnemyKind::spread_per_speed, 0.0f, 10.0f},
    {"melee_damage", &EnemyKind::melee_damage, 0.0f, 1.0f},
    {"melee_interval", &EnemyKind::melee_interval, 0.05f, 60.0f},
    {"melee_reach", &EnemyKind::melee_reach, 0.0f, 20.0f},
    {"keep_distance", &EnemyKind::keep_distance, 0.0f, 100.0f},
    {"strafe_speed", &EnemyKind::strafe_speed, 0.0f, 30.0f},
    {"strafe_time", &EnemyKind::strafe_time, 0.1f, 60.0f},
    {"phase_two", &EnemyKind::phase_two, 0.0f, 1.0f},
    {"phase_three", &EnemyKind::phase_three, 0.0f, 1.0f},
    {"special_every", &EnemyKind::special_every, 0.5f, 600.0f},
    {"minion_every", &EnemyKind::minion_every, 0.5f, 600.0f},
};

struct IntegerField {
    const char* name;
    int EnemyKind::*member;
    int max;
};

constexpr IntegerField integer_fields[] = {
    {"special_shots", &EnemyKind::special_shots, 64},
    {"max_minions", &EnemyKind::max_minions, 16},
};

// Each field on its own: a malformed one is refused and keeps the built-in value.
EnemyKind read_kind(const std::string& name, const json& entry, std::vector<std::string>& refused) {
    // Starts with the built-in values, so every return below hands back a complete kind, even when
    // the entry is no object.
    EnemyKind kind;
    if (!entry.is_object()) {
        refused.push_back("kind " + name + " refused: expected an object");
        return kind;
    }
    const JsonReader r(entry, "", "kind " + name);
    auto refuse = [&](const std::string& field, const std::string& what) {
        refused.push_back(fmt::format("kind {} field {} refused: {}", name, field, what));
    };
    // This pass only reports keys that match no row of either table, such as a misspelt name; the
    // known fields are still read afterwards.
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const NumberField& f : number_fields)
            known = known || key == f.name;
        for (const IntegerField& f : integer_fields)
            known = known || key == f.name;
        if (!known)
            refuse(key, "no such field");
    }
    for (const NumberField& f : number_fields) {
        if (!r.has(f.name))
            continue;
        // The try sits inside the loop so that one bad value costs only its own field and the rows
        // after it are still read.
        try {
            kind.*f.member = r.number(f.name, f.min, f.max);
        } catch (const Malformed& e) {
            refuse(f.name, e.what());
        }
    }
    for (const IntegerField& f : integer_fields) {
        if (!r.has(f.name))
            continue;
        try {
            const int v = r.integer(f.name, 0);
            // The upper limit is checked here and thrown as Malformed to share the refusal path
            // below: max_minions 20 is above 16, so it is refused and stays 3.
            if (v > f.max)
                throw Malformed(fmt::format("{}: expected at most {}", f.name, f.max));
            kind.*f.member = v;
        } catch (const Malformed& e) {
            refuse(f.name, e.what());
        }
    }
    return kind;
}

// A missing list gives an empty vector, which factor_at later reads as a factor of 1 for each
// level.
std::vector<float> read_factors(const json& d, const char* list,
                                std::vector<std::string>& refused) {
    std::vector<float> out;
    if (!d.contains(list))
        return out;
    const json& v = d.at(list);
    if (!v.is_array()) {
        refused.push_back(fmt::format("difficulty.{} refused: expected an array", list));
        return out;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Zero is excluded because apply_enemy_kind divides intervals by the factor. The is_number
        // test must come first, as get<double> throws on a string or an object.
        if (v[i].is_number() && v[i].get<double>() > 0.0 && v[i].get<double>() <= 10.0) {
            out.push_back(v[i].get<float>());
        } else {
            refused.push_back(fmt::format(
                "difficulty.{}[{}] refused: expected a number above 0, at most 10", list, i));
            // The neutral entry holds the place of the refused one, since the position is the
            // level: [1.0, "x", 1.3] becomes 1.0, 1.0, 1.3, and the third level still gets 1.3.
            out.push_back(1.0f);
        }
    }
    return out;
}

Difficulty read_difficulty(const json& j, std::vector<std::string>& refused) {
    Difficulty d;
    if (!j.contains("difficulty"))
        return d;
    const json& v = j.at("difficulty");
    if (!v.is_object()) {
        refused.push_back("difficulty refused: expected an object");
        return d;
    }
    d.career = read_factors(v, "career", refused);
    d.survival = read_factors(v, "survival", refused);
    if (v.contains("free")) {
        if (v["free"].is_number() && v["free"].get<double>() > 0.0 &&
            v["free"].get<double>() <= 10.0)
            d.free = v["free"].get<float>();
        else
            refused.push_back("difficulty.free refused: expected a number above 0, at most 10");
    }
    return d;
}

const EnemyKinds& authored() {
    // A function-local static runs the lambda once, on first use, so the file's errors are logged
    // once and edits to the file show only after a restart.
    static const EnemyKinds kinds = [] {
        std::string damage;
        const std::optional<json> j = read_authored_json(kinds_file, "kinds", false, damage);
        if (!j) {
            eng::log::errorf(
                "Enemy kinds {}.json refused ({}): every kind keeps its built-in values",
                kinds_file, damage);
            // With an empty table enemy_kind falls back to the built-in kind and level_difficulty
            // to 1, so enemies can still be built.
            return EnemyKinds{};
        }
        std::vector<std::string> refused;
        EnemyKinds parsed = parse_enemy_kinds(*j, refused);
        for (const std::string& line : refused)
            eng::log::errorf("Enemy kinds {}.json {}", kinds_file, line);
        return parsed;
    }();
    return kinds;
}

// A level below the list's first or past its last entry gets 1. The size is cast to int so that a
// negative index is compared as a signed number.
float factor_at(const std::vector<float>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(index)]
               : 1.0f;
}

}  // namespace

// `j` must hold "kinds", because at() throws without it; "difficulty" may be absent.
EnemyKinds parse_enemy_kinds(const json& j, std::vector<std::string>& refused) {
    EnemyKinds out;
    for (const auto& [name, entry] : j.at("kinds").items())
        out.kinds[name] = read_kind(name, entry, refused);
    out.difficulty = read_difficulty(j, refused);
    return out;
}

const EnemyKind& enemy_kind(std::string_view kind) {
    const auto& kinds = authored().kinds;
    // The map orders its keys with the plain std::less, which cannot look up a string_view, hence
    // the temporary string.
    const auto it = kinds.find(std::string(kind));
    if (it != kinds.end())
        return it->second;
    eng::log::errorf("Enemy kinds {}.json has no kind {}: it keeps its built-in values", kinds_file,
                     kind);
    // Static because a reference to it is returned and has to outlive the call.
    static const EnemyKind built_in;
    return built_in;
}

float level_difficulty() {
    const GameManager& gm = GameManager::Instance();
    const Difficulty& d = authored().difficulty;
    // Free mode is tested first and wins if both flags are set; the level number then plays no
    // part.
    if (gm.freeMode)
        return d.free;
    if (gm.survivalMode)
        return factor_at(d.survival, gm.CurrentLevel - 21);
    return factor_at(d.career, gm.CurrentLevel - 1);
}

// Call it after the last component is added. Rates and damage are multiplied by the factor and
// intervals divided by it, so `difficulty` must be above 0; radii, speeds and aim error are not
// scaled.
void apply_enemy_kind(eng::GameObject& enemy, const EnemyKind& kind, float difficulty) {
    if (auto* ai = enemy.get_component<Robot_AI>()) {
        ai->Detection_Radius = kind.Detection_Radius;
        ai->Attack_Radius = kind.Attack_Radius;
        ai->wanderRadius = kind.wanderRadius;
        ai->wanderTimer = kind.wanderTimer;
        ai->ChaseSpeed = kind.ChaseSpeed;
    }
    if (auto* gun = enemy.get_component<Enemy_Gun>()) {
        // Rate and damage both grow, so a gun's damage over time rises with the square: at 1.5,
        // 1.5 shots a second become 2.25 and 0.015 damage becomes 0.0225, 2.25 times as much in
        // all.
        gun->FireRate = kind.fire_rate * difficulty;
        gun->Spread = kind.spread;
        gun->SpreadPerMetre = kind.spread_per_metre;
        gun->SpreadPerSpeed = kind.spread_per_speed;
        if (eng::WeaponLauncher* launcher = gun->launcher.get())
            launcher->damage = kind.shot_damage * difficulty;
    }
    if (auto* blow = enemy.get_component<Enemy_Melee>()) {
        blow->Damage = kind.melee_damage * difficulty;
        blow->Interval = kind.melee_interval / difficulty;
        blow->Reach = kind.melee_reach;
    }
    if (auto* strafe = enemy.get_component<Enemy_Strafe>()) {
        strafe->KeepDistance = kind.keep_distance;
        strafe->StrafeSpeed = kind.strafe_speed;
        strafe->StrafeTime = kind.strafe_time;
    }
    if (auto* boss = enemy.get_component<Enemy_Boss>()) {
        boss->PhaseTwo = kind.phase_two;
        boss->PhaseThree = kind.phase_three;
        // At a factor of 1.5 the built-in 6 seconds shrink to 4; the shots in a special attack and
        // the minion limit stay as authored.
        boss->SpecialEvery = kind.special_every / difficulty;
        boss->SpecialShots = kind.special_shots;
        boss->MinionEvery = kind.minion_every / difficulty;
        boss->MaxMinions = kind.max_minions;
    }
}

const char* enemy_prefab_for(std::string_view kind) {
    // std::less<> lets find take the string_view directly, without building a string for each
    // lookup.
    static const std::map<std::string, const char*, std::less<>> prefabs = {
        {"robot", enemy_robot_prefab},   {"grunt", enemy_robot_prefab},
        {"snake", enemy_snake_prefab},   {"gunner", enemy_gunner_prefab},
        {"brute", enemy_brute_prefab},   {"boss", enemy_boss_prefab},
        {"turret", enemy_turret_prefab}, {"generator", enemy_generator_prefab},
    };
    const auto it = prefabs.find(kind);
    return it != prefabs.end() ? it->second : nullptr;
}
