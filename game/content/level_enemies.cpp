/*
 * Turns authored enemy entries into live objects under a level's root, and adds single raiders by
 * the same steps: find the kind's prefab, instantiate it, name it, tune it.
 */
#include "game/content/level_enemies.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "game/content/enemy_kinds.hpp"
#include "game/content/enemy_parts.hpp"
#include "game/enemies/damage_script_enemy.hpp"

std::vector<eng::GameObject*> place_level_enemies(const std::vector<AuthoredEnemy>& enemies,
                                                  eng::GameObject& level_root) {
    std::vector<eng::GameObject*> placed;
    int n = 0;
    for (const AuthoredEnemy& e : enemies) {
        // Counted before the null check, so a failed entry still uses up its number: if the second
        // of three fails, the names are Enemy 1 and Enemy 3.
        ++n;
        eng::GameObject* enemy =
            eng::instantiate(enemy_prefab_for(e.kind), e.place.position,
                             eng::euler(e.place.rotation), &level_root.transform());
        // Nulls are stored too, which keeps placed[i] matched to enemies[i].
        placed.push_back(enemy);
        if (!enemy)
            continue;
        enemy->set_name("Enemy " + std::to_string(n));
        tune_enemy(*enemy, {e.Detection_Radius, e.Attack_Radius, e.wanderRadius, e.wanderTimer});
    }
    return placed;
}

void count_for_nothing(eng::GameObject& enemy) {
    if (auto* d = enemy.get_component<damage_script_enemy>())
        d->reportsKill = false;
}

void place_raider(const std::string& kind, const eng::Vector3& at, eng::GameObject& level_root,
                  const std::string& name) {
    eng::GameObject* raider =
        eng::instantiate(enemy_prefab_for(kind), at, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                         &level_root.transform());
    if (!raider)
        return;
    raider->set_name(name);
    const EnemyKind& k = enemy_kind(kind);
    // The first value is the detection radius: a fixed 80 here, while the other three come from
    // the kind.
    tune_enemy(*raider, {80.0f, k.Attack_Radius, k.wanderRadius, k.wanderTimer});
    count_for_nothing(*raider);
}
