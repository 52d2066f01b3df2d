/*
 * Registers four operations by name and forwards each to the GameManager singleton; the class
 * holds no state of its own, and GameLoose hands its index on as it came, without a range check.
 */
#include "game/core/zorva_demo.hpp"

#include "game/core/game_manager.hpp"

void ZorvaDemo::describe(eng::ClassDescriber& d) {
    d.op("TaskComplete", &ZorvaDemo::TaskComplete);
    d.op("GameLoose", &ZorvaDemo::GameLoose);
    d.op("PauseTimer", &ZorvaDemo::PauseTimer);
    d.op("ResumeTimer", &ZorvaDemo::ResumeTimer);
}

void ZorvaDemo::TaskComplete() {
    GameManager::Instance().TaskComplete();
}

void ZorvaDemo::GameLoose(int index) {
    GameManager::Instance().GameLoose(index);
}

void ZorvaDemo::PauseTimer() {
    GameManager::Instance().PauseTimer();
}

void ZorvaDemo::ResumeTimer() {
    GameManager::Instance().ResumeTimer();
}
