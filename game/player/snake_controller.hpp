#pragma once
// Drives the snake form: the vertical axis pushes its body forward (never backward), the
// horizontal axis turns the heading it steers toward, and the fire control rears the head and
// fires the rocket launcher half a second later. The level controller switches the launcher's
// on-screen aiming and seeking off while play is paused.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class Animator;
class Rigidbody;
class WeaponLauncher;
}  // namespace eng

class Snake_Controller : public eng::Behaviour {
    ENG_COMPONENT(Snake_Controller)
    static void describe(eng::ClassDescriber& d);

    // Below this vertical input the snake does not crawl.
    static constexpr float crawl_threshold = 0.5f;
    // Seconds from the fire control to the rocket leaving.
    static constexpr float rocket_delay = 0.5f;
    // The heading turns `h` degrees per this much frame time, whatever the frame rate.
    static constexpr float turn_step_seconds = 1.0f / 60.0f;

    eng::Ref<eng::Rigidbody> rb;
    int MoveSpeed = 0;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::WeaponLauncher> launcher;
    float rotation_smooth = 10.0f;
    eng::Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void awake() override;
    void update() override;

    void ShootRocket();
    void Disable_On_Screen_Aim(bool toggle);

    bool moving() const { return moving_; }

  private:
    eng::Routine fire_after_delay();
    bool moving_ = false;
};
