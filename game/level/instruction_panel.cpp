/*
 * Writes the instruction text into one UI box from either of two entries. start picks the text by
 * game mode, while ShowInstruction lets another component choose the entry. They share
 * shown_by_caller_, which keeps start in free mode from overwriting a text that a caller has
 * already put in the box.
 */
#include "game/level/instruction_panel.hpp"

#include "engine//ui/text.hpp"
#include "engine/core/field_codec.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/inspector_checks.hpp"

void Instruction_Panel::describe(eng::ClassDescriber& d) {
    d.field("Level_Instruction_Text", &Instruction_Panel::Level_Instruction_Text);
    d.field("Instruction_Text_Box", &Instruction_Panel::Instruction_Text_Box);
    d.field("freeModeIns", &Instruction_Panel::freeModeIns);
}

void Instruction_Panel::start() {
    eng::Text* box = Instruction_Text_Box.get();
    if (!box) {
        eng::log::error("Instruction_Panel: Instruction_Text_Box is not set in the inspector !");
        return;
    }
    const GameManager& gm = GameManager::Instance();
    if (gm.freeMode) {
        // A marker that showed the box for the first time has just written its mission's text.
        if (!shown_by_caller_)
            box->text = freeModeIns;
        return;
    }
    // CurrentLevel counts from 1 and the list from 0, so level 3 reads entry 2. When no entry is
    // found, the box keeps the text it had.
    if (const std::string* text = inspector_entry(Level_Instruction_Text, "Instruction_Panel",
                                                  "Level_Instruction_Text", gm.CurrentLevel - 1))
        box->text = *text;
}

bool Instruction_Panel::ShowInstruction(int index, const char* caller) {
    eng::Text* box = Instruction_Text_Box.get();
    if (!box) {
        eng::log::errorf("{}: the box's Instruction_Text_Box is not set in the inspector !",
                         caller);
        return false;
    }
    const std::string* text =
        inspector_entry(Level_Instruction_Text, caller, "Level_Instruction_Text", index);
    if (!text)
        return false;
    box->text = *text;
    // Set only after the text is written, so a failed call still lets start put the free-mode hint
    // in the box.
    shown_by_caller_ = true;
    return true;
}
