#pragma once
// Base of the controls (button, slider, toggle, dropdown): the interactable switch, colour tints
// for its states, and the pointer hooks.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"

namespace eng {

class RectTransform;

struct ColorBlock {
    Color normal = colors::white;
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float color_multiplier = 1.0f;
};

class Selectable : public Behaviour, public PointerHandler {
    ENG_COMPONENT(Selectable)
    static void describe(ClassDescriber& d);

    void on_disable() override { pressed_ = false; }

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    // Its own switch, the canvas groups above, and an active, enabled component.
    bool is_interactable() const;
    bool is_pressed() const { return pressed_; }

    ColorBlock color_block;
    // The graphic the tint applies to (usually the control's own image).
    Ref<Graphic> target_graphic;
    // The tint for the current state.
    Color tint() const;

    RectTransform* rect_transform() const;

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    // A click from outside the pointer path (the driver's "OnPointerClick" operation).
    void click() { on_pointer_click(PointerEvent{}); }

  protected:
    Selectable() = default;

  private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace eng
