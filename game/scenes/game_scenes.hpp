#pragma once
#include "game/core/scenes.hpp"

namespace eng {
class World;
}

// Registers every scene of the game with its build index (one builder per scene in this folder).
void register_game_scenes(eng::World& world);

// The scene a run starts in when the command line names none. GamePlay until the front end's
// scenes exist; then the first of them.
constexpr Scenes first_scene = Scenes::GamePlay;
