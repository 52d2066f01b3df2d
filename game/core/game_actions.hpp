#pragma once
// The game's actions and their default keys and game-controller inputs. Every action here is
// listed (and remappable) on the settings screen's controls page; a control that should be
// remappable reads the virtual button or axis its action drives, never a raw key.
#include <vector>

#include "engine/input/input_bindings.hpp"

namespace eng {
class Input;
}

const std::vector<eng::InputAction>& game_input_actions();

// Defines the game's actions in the input store, bound to their defaults.
void define_game_input_actions(eng::Input& input);
