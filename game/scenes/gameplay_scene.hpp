#pragma once
// The gameplay scene (build index 5): the level controller and its screen, sounds and skies, the
// open world of free mode, and every level of the authored level list under "Levels".
#include <optional>
#include <vector>

#include "game/content/level_content.hpp"

namespace eng {
class Scene;
class World;
}  // namespace eng

inline constexpr int gameplay_build_index = 5;

// The scene with the levels of assets/levels/.
void build_GamePlay(eng::Scene& scene);
// The same with the given level list (entry n - 1 is level n; an empty entry has no level).
void build_GamePlay_with(eng::Scene& scene,
                         const std::vector<std::optional<AuthoredLevel>>& levels);
void register_GamePlay(eng::World& world);
