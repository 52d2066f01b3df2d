#pragma once
// A push button: a click (press and release over it) calls its listeners in the order they were
// added, when it is interactable.
#include "engine/ui/event.hpp"
#include "engine/ui/selectable.hpp"

namespace eng {

class Button final : public Selectable {
    ENG_COMPONENT(Button)
    static void describe(ClassDescriber& d);

    Event<> on_click;

    // What a click does; nothing when not interactable (or inactive).
    void press();
    void on_pointer_click(const PointerEvent& e) override;
};

}  // namespace eng
