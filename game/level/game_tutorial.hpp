#pragma once
// A fixed sequence of tutorial messages. Each message waits for its step: ShowInstruction(n)
// with n the step due (repeated and out-of-order steps are ignored) takes the message down, and
// 3 s later the next one shows; 3 s after the last step one task is reported complete.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class GameObject;
}

class GameTutorial : public eng::Behaviour {
    ENG_COMPONENT(GameTutorial)
    static void describe(eng::ClassDescriber& d);

    std::vector<eng::Ref<eng::GameObject>> Instruction;  // the messages, in order
    eng::Ref<eng::GameObject> MsgPanel;                  // behind the messages
    bool nextMsg = false;                                // a message shows; its step may come
    int x = 0;                                           // the step the next call must carry

    void start() override;
    void ShowInstruction(int count);

  private:
    eng::Routine after_step(int count);
    void show_message(int index, bool on) const;
};
