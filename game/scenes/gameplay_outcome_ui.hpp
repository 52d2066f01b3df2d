#pragma once
// The gameplay scene's end of a level and its controls: the celebration's effects, the buttons of
// the result screens, the pause menu with its volume sliders and sound switch, the help and exit
// screens, and the two ad network controllers. Every control is bound to the level controller's
// operations by name, as the scene stores its bindings.
namespace eng {
class GameObject;
}
class Zorva_GameController;

// After the screens of `c.Game_Elements` are built; `hud` is the play-time display.
void build_GamePlay_outcome_ui(Zorva_GameController& c, eng::GameObject* hud);
