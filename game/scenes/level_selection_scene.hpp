#pragma once
// The level selection scene (build index 2): the mode panel, the sky panel with a picture of each
// sky, the level panel of twenty numbered buttons, and the loading overlay that leads on.
namespace eng {
class Scene;
class World;
}  // namespace eng

void build_LevelSelection(eng::Scene& scene);
void register_LevelSelection(eng::World& world);
