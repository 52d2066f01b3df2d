#include "game/scenes/game_scenes.hpp"

#include "engine/core/world.hpp"
#include "game/scenes/gameplay_scene.hpp"

// The scene builders of the game are added here as they are written, in build index order.
void register_game_scenes(eng::World& world) {
    register_GamePlay(world);
}
