#pragma once
// The rows of the help's controls table, authored in assets/help/controls.json:
// {"rows": [{"label", "actions" (the game's action ids the row stands for, in the order their
// keys read), "mouse" (optional: what the mouse does, for actions no key drives), "touch" (the
// on-screen control, "-" for none)}]}. The keys and controller inputs are not authored: the help
// reads them from the bindings in force.
#include <string>
#include <string_view>
#include <vector>

struct HelpRow {
    std::string label;
    std::vector<std::string> actions;
    std::string mouse;
    std::string touch;
};

inline constexpr std::string_view help_rows_file = "help/controls.json";

// The rows; a malformed row, or one naming an action the game does not have, is refused with an
// error naming the file and entry, and the others keep their order.
std::vector<HelpRow> load_help_rows(std::string_view resource = help_rows_file);
