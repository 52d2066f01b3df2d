#pragma once
// An on-screen stick: a press inside its rectangle and the drags that follow push the knob
// from the centre, up to `radius` reference pixels; the offset over the radius (inside the unit
// circle) goes to the virtual axes. Letting go recentres the knob and zeroes the axes.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

class TouchJoystick final : public Behaviour, public PointerHandler {
    ENG_COMPONENT(TouchJoystick)
    static void describe(ClassDescriber& d);

    std::string horizontal_axis = "Horizontal";
    std::string vertical_axis = "Vertical";
    float radius = 80.0f;  // reference pixels
    // Moved with the pointer (optional).
    Ref<RectTransform> knob;

    void on_disable() override { release(); }
    void on_pointer_down(const PointerEvent& e) override { follow(e.position); }
    void on_drag(const PointerEvent& e) override { follow(e.position); }
    void on_pointer_up(const PointerEvent&) override { release(); }

    Vector2 value() const { return value_; }

  private:
    void follow(const Vector2& screen_point);
    void release();
    void write(const Vector2& v);

    Vector2 value_{0.0f};
};

}  // namespace eng
