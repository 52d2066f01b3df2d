/*
 * Holds the state of the running session and turns gameplay reports into changes on the level
 * controller and its HUD. Each report looks the controller up afresh by tag; without one, the call
 * logs an error and skips the controller's part, while counters and status kept here still change.
 * Coins picked up in a level are counted here, apart from the balance in the save record.
 */
#include "game/core/game_manager.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/loss_reason.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/level/zorva_game_controller.hpp"

GameManager& GameManager::Instance() {
    static GameManager instance;
    return instance;
}

// The controller is never cached, so a scene change cannot leave a stale pointer behind.
// `operation` only names the caller in the error.
Zorva_GameController* GameManager::level_controller(const char* operation) {
    eng::GameObject* obj = eng::GameObject::find_with_tag("GameController");
    Zorva_GameController* c = obj ? obj->get_component<Zorva_GameController>() : nullptr;
    if (!c)
        eng::log::errorf(
            "GameManager.{}: no Zorva_GameController on an object tagged \"GameController\"",
            operation);
    return c;
}

// The count stops at 0, but the controller is asked to check the level on every call, even when
// nothing was left to count down.
void GameManager::TaskComplete() {
    if (Objectives > 0)
        --Objectives;
    eng::log::info("servivalMode =" + std::to_string(Objectives));
    if (Zorva_GameController* c = level_controller("TaskComplete"))
        c->OnLevelCheck(0);
}

// The status acts as a latch: it is set before the controller is called, so a further loss
// reported from within OnLevelCheck is ignored. It has to be cleared elsewhere before another loss
// can count.
void GameManager::GameLoose(int reasonIndex) {
    if (GameStatus == "Loose") {
        eng::log::warning("Game loose being called multiple times !");
        return;
    }
    GameStatus = "Loose";
    if (Zorva_GameController* c = level_controller("GameLoose"))
        c->OnLevelCheck(reasonIndex);
}

void GameManager::PauseTimer() {
    if (Zorva_GameController* c = level_controller("PauseTimer"))
        c->TimerPaused = true;
}

void GameManager::ResumeTimer() {
    if (Zorva_GameController* c = level_controller("ResumeTimer"))
        c->TimerPaused = false;
}

void GameManager::CheckPLayerDead(float damage) {
    Zorva_GameController* c = level_controller("CheckPLayerDead");
    eng::Image* health = c ? c->element(c->Game_Elements.PlayerHealth, "PlayerHealth") : nullptr;
    if (!health)
        return;
    // From a fill of 1, the default 0.015 empties the bar on the 67th hit; in free-roam mode a hit
    // takes 0.045 and the 23rd does it.
    health->set_fill_amount(health->fill_amount() - (freeMode ? 3.0f * damage : damage));
    // The form is destroyed once: hits on an empty bar after the loss change nothing more.
    if (health->fill_amount() <= 0.0f && GameStatus != "Loose") {
        // The loss is reported before the form is destroyed. `c` cannot be null here, as `health`
        // came from it.
        GameLoose(LossReason::Destroyed);
        c->destroyplayer();
    }
}

void GameManager::addPLayerHealth() {
    Zorva_GameController* c = level_controller("addPLayerHealth");
    if (eng::Image* health =
            c ? c->element(c->Game_Elements.PlayerHealth, "PlayerHealth") : nullptr)
        health->set_fill_amount(health->fill_amount() + 100.0f);
}

// The pickup counts even when there is no HUD text to show it.
void GameManager::pick_inGameCoin() {
    ++pickedCoins;
    Zorva_GameController* c = level_controller("pick_inGameCoin");
    if (eng::Text* text = c ? c->element(c->Game_Elements.pickedCoins, "pickedCoins") : nullptr)
        text->text = std::to_string(pickedCoins);
}

void GameManager::addCoins(int coinsAmount) {
    if (!SaveData::Instance)
        return;
    int& coins = SaveData::Instance->Coins;
    // The sum is made in long long because int overflow is undefined: 2147483600 plus 100 becomes
    // 2147483647. A negative amount takes coins away.
    coins = static_cast<int>(std::clamp(static_cast<long long>(coins) + coinsAmount,
                                        static_cast<long long>(std::numeric_limits<int>::min()),
                                        static_cast<long long>(std::numeric_limits<int>::max())));
    Zorva_SaveLoad::SaveProgress();
}
