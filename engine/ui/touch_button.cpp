/*
 * Forwards the held state to the virtual input under button_name, and does so only when it
 * changes, so repeated presses or releases send nothing.
 */
#include "engine/ui/touch_button.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/input/input.hpp"

namespace eng {

void TouchButton::describe(ClassDescriber& d) {
    d.field("Name", &TouchButton::button_name);
    d.readonly("held", &TouchButton::held);
}

void TouchButton::set(bool down) {
    if (held_ == down)
        return;
    held_ = down;
    Input::current().set_button(button_name, down);
}

}  // namespace eng
