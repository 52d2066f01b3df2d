#pragma once
// The main menu scene (build index 1): the robot turning on its stand behind the menu, the coin
// balance, the way into play, the rewarded video, music, help, links, reset and exit, and the
// daily reward calendar.
namespace eng {
class Scene;
class World;
}  // namespace eng

void build_MainMenu(eng::Scene& scene);
void register_MainMenu(eng::World& world);
