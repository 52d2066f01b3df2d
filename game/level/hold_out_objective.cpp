/*
 * Nothing advances until the level controller names this objective as the current one, so time
 * spent on others is not counted. A counted frame then adds to the clock, may send a raider,
 * rewrites the text and tests for the end, in that order, so the finishing frame still writes 0 s.
 */
#include "game/level/hold_out_objective.hpp"

#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/zorva_game_controller.hpp"

void HoldOutObjective::describe(eng::ClassDescriber& d) {
    d.field("ObjectiveIndex", &HoldOutObjective::ObjectiveIndex);
    d.field("Seconds", &HoldOutObjective::Seconds);
    d.field("RaidEvery", &HoldOutObjective::RaidEvery);
    d.field("RaidPoints", &HoldOutObjective::RaidPoints);
    d.field("Instruction", &HoldOutObjective::Instruction);
    d.field("elapsed", &HoldOutObjective::elapsed);
    d.field("done", &HoldOutObjective::done);
}

void HoldOutObjective::update() {
    const Zorva_GameController* c = Zorva_GameController::instance.get();
    if (done || !c || !c->is_current_objective(ObjectiveIndex))
        return;
    const float dt = eng::Time::delta_time();
    elapsed += dt;
    if (RaidEvery > 0.0f && !RaidPoints.empty() && raid) {
        raid_timer_ -= dt;
        // The timer starts at 0, so the first raider comes on the first counted frame.
        if (raid_timer_ <= 0.0f) {
            raid_timer_ = RaidEvery;
            raid(RaidPoints[next_point_++ % RaidPoints.size()]);
        }
    }
    // Rounded up: 0.4 s into 30 still shows 30, and 0 appears only when the time is up.
    const int left = static_cast<int>(std::ceil(std::max(Seconds - elapsed, 0.0f)));
    if (left != shown_) {
        shown_ = left;
        if (eng::Text* text = c->Game_Elements.InstructionText.get())
            text->text = Instruction + " (" + std::to_string(left) + " s)";
    }
    if (elapsed >= Seconds) {
        done = true;
        GameManager::Instance().TaskComplete();
    }
}
