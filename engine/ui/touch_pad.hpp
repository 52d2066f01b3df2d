#pragma once
// A screen-drag area (the look pad): a drag that starts on it feeds its movement to the two look
// axes as drags (Input::add_drag), in screen widths times `sensitivity`.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/ui/pointer.hpp"

namespace eng {

class TouchPad final : public Behaviour, public PointerHandler {
    ENG_COMPONENT(TouchPad)
    static void describe(ClassDescriber& d);

    std::string horizontal_axis = "Mouse X";
    std::string vertical_axis = "Mouse Y";
    float sensitivity = 1.0f;

    void on_disable() override { held_ = false; }
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

  private:
    bool held_ = false;
    Vector2 last_{0.0f};
};

}  // namespace eng
