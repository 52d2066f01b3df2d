/*
 * Converts a pointer position into a stick offset and hands it to write(), the one place that
 * updates the stored value, both input axes and the knob together. Releasing or disabling writes
 * zero by the same path, so no axis stays deflected.
 */
#include "engine/ui/touch_joystick.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"

namespace eng {

void TouchJoystick::describe(ClassDescriber& d) {
    d.field("horizontalAxisName", &TouchJoystick::horizontal_axis);
    d.field("verticalAxisName", &TouchJoystick::vertical_axis);
    d.field("MovementRange", &TouchJoystick::radius);
    d.field("knob", &TouchJoystick::knob);
}

void TouchJoystick::follow(const Vector2& p) {
    const RectTransform* rt = game_object().get_component<RectTransform>();
    if (rt == nullptr)
        return;
    const RectTransform::Frame f = rt->frame();
    const Vector2 centre = rt->screen_rect().center();
    // Reference pixels become screen pixels: radius 80 at scale 1.5 reaches 120, so a pointer 60
    // to the right gives 0.5 and puts the knob at 40.
    const float reach = radius * f.scale.y;
    if (reach <= 0.0f)
        return;
    Vector2 v = (p - centre) / reach;
    // Only longer offsets are shortened, which keeps partial deflection and never normalizes a
    // zero vector.
    if (glm::length(v) > 1.0f)
        v = glm::normalize(v);
    write(v);
}

void TouchJoystick::release() {
    write(Vector2{0.0f});
}

void TouchJoystick::write(const Vector2& v) {
    value_ = v;
    Input& in = Input::current();
    in.set_axis(horizontal_axis, v.x);
    in.set_axis(vertical_axis, v.y);
    if (RectTransform* k = knob.get())
        k->anchored_position = v * radius;
}

}  // namespace eng
