#pragma once
// An on-screen button of the virtual input: held while a pointer presses it, so the game reads
// it like a key ("Jump", "FireBullets").
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/pointer.hpp"

namespace eng {

class TouchButton final : public Behaviour, public PointerHandler {
    ENG_COMPONENT(TouchButton)
    static void describe(ClassDescriber& d);

    std::string button_name = "Jump";
    // Heard at each press, whether by a finger or by press() (a key standing for the control).
    Event<> on_press;

    void on_disable() override { set(false); }
    void on_pointer_down(const PointerEvent&) override {
        set(true);
        press();
    }
    void press() { on_press.invoke(); }
    void on_pointer_up(const PointerEvent&) override { set(false); }
    bool held() const { return held_; }

  private:
    void set(bool down);
    bool held_ = false;
};

}  // namespace eng
