#include "game/content/level_enemies.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "game/content/enemy_kinds.hpp"
#include "game/content/enemy_parts.hpp"

void place_level_enemies(const std::vector<AuthoredEnemy>& enemies, eng::GameObject& level_root) {
    int n = 0;
    for (const AuthoredEnemy& e : enemies) {
        ++n;
        eng::GameObject* enemy =
            eng::instantiate(enemy_prefab_for(e.kind), e.place.position,
                             eng::euler(e.place.rotation), &level_root.transform());
        if (!enemy)
            continue;
        enemy->set_name("Enemy " + std::to_string(n));
        tune_enemy(*enemy, {e.Detection_Radius, e.Attack_Radius, e.wanderRadius, e.wanderTimer});
    }
}
