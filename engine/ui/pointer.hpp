#pragma once
// Pointer (mouse or touch) events as the event system delivers them to the component that
// takes the pointer: the first handler on the hit element's object or above it.
#include "engine/math/vector.hpp"

namespace eng {

struct PointerEvent {
    int pointer_id = 0;  // 0 the mouse or first touch, then one per finger
    Vector2 position{0.0f};
    Vector2 press_position{0.0f};
};

// Mixed into components that react to the pointer (controls, on-screen sticks).
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void on_pointer_down(const PointerEvent& /*e*/) {}
    // While held, every move.
    virtual void on_drag(const PointerEvent& /*e*/) {}
    virtual void on_pointer_up(const PointerEvent& /*e*/) {}
    // Released over the same handler it was pressed on.
    virtual void on_pointer_click(const PointerEvent& /*e*/) {}
};

}  // namespace eng
