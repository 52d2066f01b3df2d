#pragma once
// Keys (or virtual buttons) that stand for on-screen controls: pressing one does what a tap on
// its control does, but only while the control is shown and interactable, so the keyboard and a
// game controller follow the same visibility rules as the touch screen. A button is clicked, a
// dropdown moves to its next option (round to the first), a touch button is pressed.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {

class KeyShortcuts : public Behaviour {
    ENG_COMPONENT(KeyShortcuts)

    struct Shortcut {
        std::string name;     // "F", "Escape", ... or a virtual button's name
        bool button = false;  // a virtual button rather than a key
        Ref<Component> control;
    };
    std::vector<Shortcut> shortcuts;

    void add_key(std::string key, Component& control) {
        shortcuts.push_back({std::move(key), false, &control});
    }
    void add_button(std::string button, Component& control) {
        shortcuts.push_back({std::move(button), true, &control});
    }

    void update() override;
};

}  // namespace eng
