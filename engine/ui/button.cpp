/*
 * Raises on_click for a pointer click or the described Press operation, both through press, which
 * checks is_interactable first.
 */
#include "engine/ui/button.hpp"

#include "engine/core/field_codec.hpp"

namespace eng {

void Button::describe(ClassDescriber& d) {
    Selectable::describe(d);
    d.op("Press", &Button::press);
}

void Button::press() {
    if (is_interactable())
        on_click.invoke();
}

void Button::on_pointer_click(const PointerEvent&) {
    press();
}

}  // namespace eng
