/*
 * Nearly all changes funnel through assign(), which constrains the number, stores it, redraws and
 * only then calls listeners. Pointer events take the longest route: follow_pointer() turns a
 * screen position into a fraction from 0 to 1, set_normalized_value() maps it onto the limits, and
 * set_value() hands it to assign(). Writing direction or the rectangle references in code redraws
 * nothing until the next assign() or awake().
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"

namespace eng {

void Slider::describe(ClassDescriber& d) {
    Selectable::describe(d);
    d.property("value", &Slider::value, &Slider::set_value);
    d.property("minValue", &Slider::min_value, &Slider::set_min_value);
    d.property("maxValue", &Slider::max_value, &Slider::set_max_value);
    d.property("wholeNumbers", &Slider::whole_numbers, &Slider::set_whole_numbers);
}

float Slider::constrain(float v) const {
    // NaN would pass through std::clamp and compare unequal to any stored value, so every
    // assignment would count as a change.
    if (std::isnan(v))
        v = min_;
    // The limits may be reversed, while std::clamp requires lo <= hi.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::assign(float v, bool notify) {
    const float next = constrain(v);
    const bool changed = next != value_;
    value_ = next;
    update_visuals();
    if (changed && notify)
        on_value_changed.invoke(value_);
}

void Slider::set_value(float v) {
    assign(v, true);
}

void Slider::set_value_without_notify(float v) {
    assign(v, false);
}

void Slider::set_min_value(float v) {
    min_ = v;
    // Brings the stored value back inside the new limits: raising min from 0 to 0.5 with the value
    // at 0.2 moves it to 0.5 and tells listeners.
    assign(value_, true);
}

void Slider::set_max_value(float v) {
    max_ = v;
    assign(value_, true);
}

void Slider::set_whole_numbers(bool on) {
    whole_ = on;
    assign(value_, true);
}

float Slider::normalized_value() const {
    // Works for reversed limits too: min 10, max 0, value 7.5 gives -2.5 / -10 = 0.25. Equal
    // limits would divide by zero.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) {
    set_value(min_ + (max_ - min_) * t);
}

void Slider::update_visuals() {
    const float t = normalized_value();
    const bool reverse =
        direction == SliderDirection::right_to_left || direction == SliderDirection::top_to_bottom;
    const int axis =
        direction == SliderDirection::left_to_right || direction == SliderDirection::right_to_left
            ? 0
            : 1;
    if (RectTransform* fill = fill_rect.get()) {
        // At t = 0.25 a reversed fill spans 0.75 to 1, an ordinary one 0 to 0.25.
        fill->anchor_min[axis] = reverse ? 1.0f - t : 0.0f;
        fill->anchor_max[axis] = reverse ? 1.0f : t;
    }
    if (RectTransform* handle = handle_rect.get()) {
        handle->anchor_min[axis] = handle->anchor_max[axis] = reverse ? 1.0f - t : t;
    }
}

void Slider::follow_pointer(const Vector2& p) {
    const RectTransform* rt = rect_transform();
    if (!rt || !is_interactable())
        return;
    const Rect r = rt->screen_rect();
    const bool horizontal =
        direction == SliderDirection::left_to_right || direction == SliderDirection::right_to_left;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0.0f)
        return;
    float t = horizontal ? (p.x - r.x) / extent : (p.y - r.y) / extent;
    // Mirrors the fraction just as update_visuals() does, so the handle moves towards the pointer.
    if (direction == SliderDirection::right_to_left || direction == SliderDirection::top_to_bottom)
        t = 1.0f - t;
    set_normalized_value(std::clamp(t, 0.0f, 1.0f));
}

void Slider::on_pointer_down(const PointerEvent& e) {
    Selectable::on_pointer_down(e);
    follow_pointer(e.position);
}

void Slider::on_drag(const PointerEvent& e) {
    follow_pointer(e.position);
}

}  // namespace eng
