#pragma once
// A value between min_value and max_value (rounded with whole_numbers), set in code or by
// dragging across the slider; a change calls on_value_changed with the new value and moves the
// fill rectangle's edge and the handle.
#include "engine/core/ref.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace eng {

enum class SliderDirection { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

class Slider final : public Selectable {
    ENG_COMPONENT(Slider)
    static void describe(ClassDescriber& d);

    void awake() override { update_visuals(); }

    SliderDirection direction = SliderDirection::left_to_right;
    Ref<RectTransform> fill_rect;
    Ref<RectTransform> handle_rect;
    Event<float> on_value_changed;

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    bool whole_numbers() const { return whole_; }
    void set_min_value(float v);
    void set_max_value(float v);
    void set_whole_numbers(bool on);

    float value() const { return value_; }
    // Clamped and rounded; listeners hear of a change only.
    void set_value(float v);
    void set_value_without_notify(float v);
    // 0..1 between min and max.
    float normalized_value() const;
    void set_normalized_value(float t);

    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

  private:
    float constrain(float v) const;
    void assign(float v, bool notify);
    void update_visuals();
    void follow_pointer(const Vector2& p);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace eng
