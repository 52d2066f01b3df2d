#include "game/scenes/game_scenes.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/content/effects.hpp"
#include "game/content/fish.hpp"
#include "game/content/water.hpp"
#include "game/core/game_settings.hpp"
#include "game/scenes/consent_scene.hpp"
#include "game/scenes/game_classes.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "game/scenes/level_selection_scene.hpp"
#include "game/scenes/main_menu_scene.hpp"
#include "game/scenes/player_selection_scene.hpp"
#include "game/scenes/splash_scene.hpp"

// The scene builders of the game are added here as they are written, in build index order;
// the prefabs they and the game's components spawn by name come first.
void register_game_scenes(eng::World& world) {
    register_game_classes();
    GameSettings::Instance().Load(world.system<eng::Input>());
    register_effect_prefabs(world);
    register_fish_prefab(world);
    register_water_prefab(world);
    register_SplashScreen(world);
    register_MainMenu(world);
    register_LevelSelection(world);
    register_PlayerSelection(world);
    register_GamePlay(world);
    register_Consent(world);
}

std::string first_game_scene() {
    return consent_scene_name;
}
