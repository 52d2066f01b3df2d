#pragma once
// Fills an instruction text box: in free mode with the free-roam hint, otherwise with the text of
// the level being played (entry CurrentLevel - 1), once, when the panel first becomes active. A
// mission marker puts its mission's text in the box instead (entry LevelNum).
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Text;
}

class Instruction_Panel : public eng::Behaviour {
    ENG_COMPONENT(Instruction_Panel)
    static void describe(eng::ClassDescriber& d);

    std::vector<std::string> Level_Instruction_Text;
    eng::Ref<eng::Text> Instruction_Text_Box;
    std::string freeModeIns;

    void start() override;

    // Shows Level_Instruction_Text[index] for `caller`; a text shown this way is not replaced
    // by the panel's own start. False, with an error naming the caller and the index, when the
    // list has no such entry: the box keeps its text.
    bool ShowInstruction(int index, const char* caller);

  private:
    bool shown_by_caller_ = false;
};
