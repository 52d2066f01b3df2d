#pragma once
// The gameplay scene's end of a level and its controls: the celebration's effects, the result
// screens, the pause menu with its volume sliders and sound switch, the help and exit screens,
// and the two ad network controllers. Every control is bound to the level controller's
// operations by name, as the scene stores its bindings.
namespace eng {
class GameObject;
}
class ScreensOverPlay;
class Zorva_GameController;

// The screens over play (pause, leave, help, settings, results, loading) as cards on `canvas`,
// filling `c.Game_Elements`; `hud` is the play-time display, which gets the pause and exit
// buttons. Returns what hides the play display while a screen is up.
ScreensOverPlay& build_GamePlay_outcome_ui(Zorva_GameController& c, eng::GameObject* canvas,
                                           eng::GameObject* hud);
// Once the scene is built: the screens drawn over everything else on `canvas`, and the play
// display (the canvas's other panels, the canvases under it and the corner map) hidden under them.
void lay_screens_over_play(ScreensOverPlay& cover, eng::GameObject& canvas);
