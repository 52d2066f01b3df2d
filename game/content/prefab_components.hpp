#pragma once
// The component classes the game's prefab files may name (docs/prefabs.md).
#include <string_view>

#include "engine/core/prefab.hpp"

// Makes those classes creatable by name; once is enough, again does no harm.
void register_prefab_components();
// A prefab file of assets/ read with those classes known.
eng::Prefab load_game_prefab(std::string_view resource);
