#pragma once
// The frame-rate counter as every scene carries it: its own canvas above the others, hidden
// until F3, in the band on the left between the top display (health, objectives) and the
// joystick, where it covers no control. It takes no presses.
namespace eng {
class GameObject;
}

eng::GameObject* build_framerate_counter();
