#pragma once
// A level's authored enemies, placed under the level's root so they wake with it.
#include <string>
#include <vector>

#include "game/content/level_content.hpp"

namespace eng {
class GameObject;
}

// "Enemy <n>" for each entry, from the prefab of its kind, tuned as authored; the placed enemies
// in the entries' order (null where a prefab could not be made).
std::vector<eng::GameObject*> place_level_enemies(const std::vector<AuthoredEnemy>& enemies,
                                                  eng::GameObject& level_root);

// The enemy's defeat completes no objective and scores nothing by itself (a raider, or the
// target of an objective that watches it).
void count_for_nothing(eng::GameObject& enemy);

// A raider of `kind` named `name` at `at` under the level's root: it comes for the player from
// afar, and its defeat is no objective.
void place_raider(const std::string& kind, const eng::Vector3& at, eng::GameObject& level_root,
                  const std::string& name);
