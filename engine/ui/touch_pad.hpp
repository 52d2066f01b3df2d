#pragma once
// A screen-drag area (the look pad): while a drag that started on it lasts, each frame's
// movement in reference pixels times `sensitivity` goes to the two axes; a frame without
// movement gives 0. Runs early in the frame, so the game's updates read this frame's drag.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/ui/pointer.hpp"

namespace eng {

class TouchPad final : public Behaviour, public PointerHandler {
    ENG_COMPONENT(TouchPad)
    static void describe(ClassDescriber& d);
    static constexpr int execution_order = -1000;

    std::string horizontal_axis = "Mouse X";
    std::string vertical_axis = "Mouse Y";
    float sensitivity = 0.1f;

    void update() override;
    void on_disable() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

  private:
    bool held_ = false;
    Vector2 last_{0.0f};
    Vector2 moved_{0.0f};  // since the last update, in screen pixels
    bool wrote_motion_ = false;
};

}  // namespace eng
