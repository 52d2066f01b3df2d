#include "engine/ui/touch_pad.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"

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
    moved_ += e.position - last_;
    last_ = e.position;
}

void TouchPad::on_pointer_up(const PointerEvent& e) {
    on_drag(e);
    held_ = false;
}

void TouchPad::update() {
    // Screen pixels back to reference pixels, so the feel does not depend on the resolution.
    const RectTransform* rt = game_object().get_component<RectTransform>();
    const float scale = rt ? rt->frame().scale.y : 1.0f;
    const Vector2 v = scale > 0.0f ? moved_ / scale * sensitivity : Vector2{0.0f};
    moved_ = Vector2{0.0f};
    const bool moving = v.x != 0.0f || v.y != 0.0f;
    // Only this pad's own motion and its end are written, so other sources are left alone.
    if (!moving && !wrote_motion_)
        return;
    Input& in = Input::current();
    in.set_axis(horizontal_axis, v.x);
    in.set_axis(vertical_axis, v.y);
    wrote_motion_ = moving;
}

void TouchPad::on_disable() {
    held_ = false;
    moved_ = Vector2{0.0f};
    if (wrote_motion_) {
        Input::current().set_axis(horizontal_axis, 0.0f);
        Input::current().set_axis(vertical_axis, 0.0f);
        wrote_motion_ = false;
    }
}

}  // namespace eng
