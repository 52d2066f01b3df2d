#pragma once
// The splash scene (build index 0): the title card, the game's name large over a robot
// silhouette with a loading bar that follows the wait, and the session's initialisation.
namespace eng {
class Scene;
class World;
}  // namespace eng

void build_SplashScreen(eng::Scene& scene);
void register_SplashScreen(eng::World& world);
