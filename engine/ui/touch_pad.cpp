/*
 * Measures each drag step from the previous pointer position and adds it to the input axes. A
 * press only sets the starting point; drags without a press are ignored.
 */
#include "engine/ui/touch_pad.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"

namespace eng {

void TouchPad::describe(ClassDescriber& d) {
    d.field("horizontalAxisName", &TouchPad::horizontal_axis);
    d.field("verticalAxisName", &TouchPad::vertical_axis);
    d.field("Xsensitivity", &TouchPad::sensitivity);
}

void TouchPad::on_pointer_down(const PointerEvent& e) {
    held_ = true;
    last_ = e.position;
}

void TouchPad::on_drag(const PointerEvent& e) {
    if (!held_)
        return;
    // Screen widths, so the feel does not depend on the resolution.
    const Vector2 moved = (e.position - last_) / static_cast<float>(Screen::width()) * sensitivity;
    // Moving the starting point on each event keeps a step from being counted twice. On a screen
    // 1920 wide, 192 pixels at sensitivity 1 give 0.1.
    last_ = e.position;
    Input& in = Input::current();
    in.add_touch_drag(horizontal_axis, moved.x);
    in.add_touch_drag(vertical_axis, moved.y);
}

void TouchPad::on_pointer_up(const PointerEvent& e) {
    // Sends the movement since the last drag event; clearing held_ first would lose it.
    on_drag(e);
    held_ = false;
}

}  // namespace eng
