#pragma once
// What the settings screen lists: one row per setting, each a slider, a switch, a choice
// stepped through with arrows, or an action's bindings (two keys and a controller input).
// A row reads its value from where the setting lives and writes it there (saved and applied
// at once).
#include <functional>
#include <string>
#include <vector>

struct SettingRow {
    enum class Kind { slider, toggle, choice, binding };
    Kind kind = Kind::toggle;
    std::string name;   // the row's object name ("MusicVolume", "Binding Jump")
    std::string label;  // what the player reads
    // Slider: the range; slider and switch: value() and set(); a switch is on when not 0.
    float min = 0.0f, max = 1.0f;
    std::function<float()> value;
    std::function<void(float)> set;
    // Choice: the value shown, and a step to the previous (-1) or next (+1) one.
    std::function<std::string()> shown;
    std::function<void(int)> step;
    // Binding: the action's id.
    std::string action;
};

enum class SettingsPage { Audio = 0, Video = 1, Controls = 2, Accessibility = 3 };

// The texts of a key or controller input on a binding button: "LB", "D-Pad Up", "Space".
std::string binding_display_name(const std::string& name, bool controller);
