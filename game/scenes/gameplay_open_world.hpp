#pragma once
// Free mode's open world in the gameplay scene, from assets/levels/open_world.json: the streets,
// buildings, parks (trees, benches, paths, a pond with fish) and parked traffic beyond the town;
// "OpenWorld" holding the mission markers (child n - 1 offers mission n) with the accept control
// (StartMission) on it; and the mission instruction box on the screen. Built in free mode only.
namespace eng {
class GameObject;
}
class Zorva_GameController;
struct OpenWorldLayout;

// Sets the controller's openWorldObj; `canvas` is the screen the box goes on.
void build_open_world(Zorva_GameController& controller, eng::GameObject& canvas,
                      const OpenWorldLayout& layout);
