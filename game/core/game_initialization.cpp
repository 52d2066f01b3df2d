/*
 * Starts the session from disk: a default save record is put in place first for LoadProgress to
 * fill, and the initialised flag is set last.
 */
#include "game/core/game_initialization.hpp"

#include <memory>

#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"

void InitializeGame() {
    SaveData::Instance = std::make_shared<SaveData>();
    Zorva_SaveLoad::LoadProgress();
    GameManager::Instance().Initialized = true;
}

void InitializeGameIfNeeded() {
    if (!GameManager::Instance().Initialized || !SaveData::Instance)
        InitializeGame();
}
