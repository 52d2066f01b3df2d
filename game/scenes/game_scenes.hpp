#pragma once

namespace eng {
class World;
}

// Registers every scene of the game with its build index (one builder per scene in this folder).
void register_game_scenes(eng::World& world);
