/*
 * On each update, goes through the shortcuts in list order and operates the control bound to each
 * key or virtual button that has just gone down, choosing the action by the control's type.
 */
#include "engine/ui/key_shortcuts.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/touch_button.hpp"

namespace eng {

namespace {

void operate(Component& control) {
    if (!control.is_active_and_enabled())
        return;
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->press();
    } else if (auto* list = dynamic_cast<Dropdown*>(&control)) {
        const int count = static_cast<int>(list->options().size());
        // The remainder needs a non-zero count. With 3 options, value 2 moves to (2 + 1) % 3 = 0.
        if (list->interactable() && count > 0)
            list->set_value((list->value() + 1) % count);
    } else if (auto* touch = dynamic_cast<TouchButton*>(&control)) {
        touch->press();
    }
}

}  // namespace

void KeyShortcuts::update() {
    const Input& in = Input::current();
    // Indexed rather than iterated, since an action may grow or shrink the list; s must not be
    // used after operate.
    for (std::size_t i = 0; i < shortcuts.size(); ++i) {
        const Shortcut& s = shortcuts[i];
        if (!(s.button ? in.get_button_down(s.name) : in.get_key_down(s.name)))
            continue;
        // By handle: the control may have been destroyed, or this list changed by its action.
        if (Component* c = s.control.get())
            operate(*c);
    }
}

}  // namespace eng
