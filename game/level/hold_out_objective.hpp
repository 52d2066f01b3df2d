#pragma once
// An objective won by holding out: while it is the level's current objective (the controller's
// `FinishCount` - 1 equals `ObjectiveIndex`) it counts `Seconds` of game time, shows the seconds
// left after its instruction, and every `RaidEvery` seconds sends a raider from the next of its
// `RaidPoints` (through `raid`, which the scene builder supplies: raiders' defeats count for
// nothing); when the time is up it reports its one task. A lost or decided level stops it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/math/vector.hpp"

class HoldOutObjective : public eng::Behaviour {
    ENG_COMPONENT(HoldOutObjective)
    static void describe(eng::ClassDescriber& d);

    int ObjectiveIndex = 0;  // 0-based, in the level's objective list
    float Seconds = 30.0f;
    float RaidEvery = 0.0f;  // 0: no raiders
    std::vector<eng::Vector3> RaidPoints;
    std::string Instruction;  // the objective's own text, shown with the time left
    float elapsed = 0.0f;
    bool done = false;

    // Sends one raider from the given place.
    std::function<void(const eng::Vector3&)> raid;

    void update() override;

  private:
    float raid_timer_ = 0.0f;
    std::size_t next_point_ = 0;
    int shown_ = -1;  // the whole seconds last shown
};
