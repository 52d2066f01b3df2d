/*
 * Fills the two text columns of the help's controls table from the current input bindings. Refresh
 * walks the rows, with KeysText building the keyboard cell and PadText the controller cell. Both
 * work from their arguments alone, so they need no component. Nothing is cached: a rebinding made
 * while the table stays enabled shows after the next Refresh.
 */
#include "game/frontend/zorva_help_controls.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/settings_rows.hpp"

namespace {

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : between) + p;
    return out;
}

// "Left stick" when every input is a direction of that stick ("LeftStickUp", ...), else empty;
// a press of the stick reads "L Stick".
std::string whole_stick(const std::vector<std::string>& pads) {
    // A single bound direction keeps its own name, and the length test leaves out the bare
    // "LeftStick". For example "LeftStickUp" with "LeftStickDown" reads "Left stick"; adding
    // "RightStickUp" gives an empty string.
    for (const auto& [stick, text] :
         {std::pair{"LeftStick", "Left stick"}, std::pair{"RightStick", "Right stick"}}) {
        const std::string_view s = stick;
        if (pads.size() > 1 && std::all_of(pads.begin(), pads.end(), [&](const std::string& p) {
                return p.size() > s.size() && p.starts_with(s);
            }))
            return text;
    }
    return {};
}

}  // namespace

void Zorva_HelpControls::describe(eng::ClassDescriber& d) {
    d.op("Refresh", &Zorva_HelpControls::Refresh);
    d.field("KeyTexts", &Zorva_HelpControls::KeyTexts);
    d.field("PadTexts", &Zorva_HelpControls::PadTexts);
}

void Zorva_HelpControls::on_enable() {
    Refresh();
}

std::string Zorva_HelpControls::KeysText(const HelpRow& row, const eng::InputBindings& bindings) {
    std::vector<std::string> keys;
    // A row of several actions reads their first keys in order ("W A S D"); one action, all of
    // its keys.
    const bool one = row.actions.size() == 1;
    for (const std::string& id : row.actions) {
        const eng::InputBindings::Keys& bound = bindings.keys(id);
        // With several actions only the first slot counts: an action whose first slot is empty
        // adds nothing, even if a later slot holds a key.
        for (std::size_t slot = 0; slot < bound.size() && (one || slot == 0); ++slot)
            if (!bound[slot].empty())
                keys.push_back(binding_display_name(bound[slot], false));
    }
    // The mouse text stands in when no key was found; it is not added to keys.
    if (keys.empty())
        return row.mouse.empty() ? "-" : row.mouse;
    return joined(keys, one ? ", " : " ");
}

std::string Zorva_HelpControls::PadText(const HelpRow& row, const eng::InputBindings& bindings) {
    std::vector<std::string> pads;
    for (const std::string& id : row.actions)
        if (const std::string& pad = bindings.pad(id); !pad.empty())
            pads.push_back(pad);
    if (std::string stick = whole_stick(pads); !stick.empty())
        return stick;
    std::vector<std::string> shown;
    for (const std::string& p : pads)
        shown.push_back(binding_display_name(p, true));
    return shown.empty() ? "-" : joined(shown, " ");
}

void Zorva_HelpControls::Refresh() {
    const eng::InputBindings& bindings = eng::Input::current().bindings();
    // The loop below uses one index for the three lists, so a size mismatch leaves the whole table
    // as it was instead of reading past an end.
    if (KeyTexts.size() != Rows.size() || PadTexts.size() != Rows.size()) {
        eng::log::errorf(
            "Zorva_HelpControls: {} rows but {} KeyTexts and {} PadTexts in the inspector !",
            Rows.size(), KeyTexts.size(), PadTexts.size());
        return;
    }
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (eng::Text* keys = KeyTexts[i].get())
            keys->text = KeysText(Rows[i], bindings);
        if (eng::Text* pad = PadTexts[i].get())
            pad->text = PadText(Rows[i], bindings);
    }
}
