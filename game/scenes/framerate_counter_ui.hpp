#pragma once
// The frame-rate counter as a scene carries it: its own canvas above the others, hidden until
// F3, in a place of the scene's screen where it covers no control; it takes no presses.
#include "game/scenes/ui_build.hpp"

namespace eng {
class GameObject;
}

namespace framerate_counter_places {
// Play: on the left, below the health bar and objectives (which end 220 down, 370 with the banner
// strip kept free above them), left of the level-start instructions (which begin 530 in) and
// above the joystick.
inline const ui_build::Place beside_play_display{{0.0f, 1.0f}, {270.0f, -505.0f}, {500.0f, 250.0f}};
// Menus: the lower right corner, which menus keep clear.
inline const ui_build::Place lower_right{{1.0f, 0.0f}, {-270.0f, 145.0f}, {500.0f, 250.0f}};
}  // namespace framerate_counter_places

eng::GameObject* build_framerate_counter(const ui_build::Place& place);
