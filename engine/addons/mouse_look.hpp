#pragma once
// Turns its object by the screen-drag axes "Mouse X" (yaw) and "Mouse Y" (pitch, clamped), eased
// towards the dragged angles. Rotations are world rotations, re-applied after everyone's late
// update, so a parent turned meanwhile (a character that follows the look) does not carry the
// object further round.
#include "engine/core/behaviour.hpp"

namespace eng {

class MouseLook : public Behaviour {
    ENG_COMPONENT(MouseLook)
    static void describe(ClassDescriber& d);
    static constexpr int execution_order = 200;

    float sensitivity_x = 200.0f;  // degrees per second per unit of "Mouse X"
    float sensitivity_y = 120.0f;
    float min_pitch = -40.0f;  // looking up
    float max_pitch = 60.0f;   // looking down
    float smoothing = 0.05f;   // seconds to close most of the way; 0 turns at once

    void awake() override;
    void update() override;
    void late_update() override;

    // The object's current rotation becomes the starting point of the look.
    void reset();

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float target_yaw() const { return target_yaw_; }
    float target_pitch() const { return target_pitch_; }

  private:
    void apply();
    float yaw_ = 0.0f, pitch_ = 0.0f;
    float target_yaw_ = 0.0f, target_pitch_ = 0.0f;
};

}  // namespace eng
