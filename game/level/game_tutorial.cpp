/*
 * Steps through messages by count: x holds the step awaited, and nextMsg blocks calls during the
 * pause between messages. start shows entry 0 and makes x 1, so step n takes down entry n - 1 and
 * after_step puts up entry n.
 */
#include "game/level/game_tutorial.hpp"

#include "engine//core/game_object.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/inspector_checks.hpp"

namespace {
constexpr float message_pause = 3.0f;
}

void GameTutorial::describe(eng::ClassDescriber& d) {
    d.op("ShowInstruction", &GameTutorial::ShowInstruction);
    d.field("nextMsg", &GameTutorial::nextMsg);
    d.field("x", &GameTutorial::x);
}

void GameTutorial::start() {
    if (MsgPanel)
        MsgPanel->set_active(true);
    show_message(0, true);
    nextMsg = true;
    ++x;
}

void GameTutorial::ShowInstruction(int count) {
    if (!nextMsg || count != x)
        return;
    x = count + 1;
    // The pause in after_step runs on game time, so a stopped clock would hold it back.
    eng::Time::set_time_scale(1.0f);
    if (MsgPanel)
        MsgPanel->set_active(false);
    show_message(count - 1, false);
    nextMsg = false;
    start_coroutine(after_step(count));
}

eng::Routine GameTutorial::after_step(int count) {
    co_await eng::wait_seconds(message_pause);
    // After the last step nextMsg stays false, so further calls are ignored.
    if (count == static_cast<int>(Instruction.size())) {
        GameManager::Instance().TaskComplete();
        co_return;
    }
    if (MsgPanel)
        MsgPanel->set_active(true);
    show_message(count, true);
    nextMsg = true;
}

void GameTutorial::show_message(int index, bool on) const {
    if (const auto* message = inspector_entry(Instruction, "GameTutorial", "Instruction", index))
        (*message)->set_active(on);
}
