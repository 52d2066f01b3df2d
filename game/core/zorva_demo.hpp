#pragma once
// Exposes four session operations to the scene's controls and events.
#include "engine/core/behaviour.hpp"

class ZorvaDemo : public eng::Behaviour {
    ENG_COMPONENT(ZorvaDemo)
    static void describe(eng::ClassDescriber& d);

    void TaskComplete();
    void GameLoose(int index);
    void PauseTimer();
    void ResumeTimer();
};
