#pragma once
// The help's controls table: one row per authored help row (assets/help/controls.json), with the
// keys and the controller input of its actions as they are bound now, and its touch control.
// Written each time the table is shown, so it follows every rebinding and never disagrees with
// the controls.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/content/help_rows.hpp"

namespace eng {
class InputBindings;
class Text;
}  // namespace eng

class Zorva_HelpControls : public eng::Behaviour {
    ENG_COMPONENT(Zorva_HelpControls)
    static void describe(eng::ClassDescriber& d);

    std::vector<HelpRow> Rows;
    // One of each per row.
    std::vector<eng::Ref<eng::Text>> KeyTexts;
    std::vector<eng::Ref<eng::Text>> PadTexts;

    void on_enable() override;
    void Refresh();

    // What a row's cells read with these bindings: "W A S D", "J, Left click"; "Left stick".
    static std::string KeysText(const HelpRow& row, const eng::InputBindings& bindings);
    static std::string PadText(const HelpRow& row, const eng::InputBindings& bindings);
};
