#pragma once
#include <string>

namespace eng {
class World;
}

// Registers every scene of the game with its build index (one builder per scene in this folder).
void register_game_scenes(eng::World& world);

// The scene a launch opens when none is asked for: the consent dialog, which goes on to the
// splash by itself once the player agreed.
std::string first_game_scene();
