/*
 * Pairs each scene's build index with the name used to load it, through a switch that can also run
 * at compile time; a new scene needs both an enumerator and a case.
 */
#pragma once
// The game's scenes by build index; scenes are loaded by these member names.
#include <string_view>

enum class Scenes {
    SplashScreen = 0,
    MainMenu = 1,
    LevelSelection = 2,
    PlayerSelection = 3,
    GunSelection = 4,
    GamePlay = 5,
};

constexpr std::string_view scene_name(Scenes s) {
    switch (s) {
        case Scenes::SplashScreen:
            return "SplashScreen";
        case Scenes::MainMenu:
            return "MainMenu";
        case Scenes::LevelSelection:
            return "LevelSelection";
        case Scenes::PlayerSelection:
            return "PlayerSelection";
        case Scenes::GunSelection:
            return "GunSelection";
        case Scenes::GamePlay:
            return "GamePlay";
    }
    // Reached only by a value that is no enumerator, such as 6 cast to Scenes.
    return "SplashScreen";
}
