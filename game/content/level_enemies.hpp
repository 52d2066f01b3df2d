#pragma once
// A level's authored enemies, placed under the level's root so they wake with it.
#include <vector>

#include "game/content/level_content.hpp"

namespace eng {
class GameObject;
}

// "Enemy <n>" for each entry, from the prefab of its kind, tuned as authored.
void place_level_enemies(const std::vector<AuthoredEnemy>& enemies, eng::GameObject& level_root);
