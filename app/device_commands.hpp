#pragma once
// Driver commands that act as the player's devices on a windowed game: mouse presses, moves and
// keys go through the window's own event queue, so they reach the game (and a full-screen ad)
// exactly as a player's would.
namespace eng {
class Window;
}

// Without a window the commands answer that they need one.
void register_device_commands(eng::Window* window);
