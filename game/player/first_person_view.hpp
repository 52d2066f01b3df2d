#pragma once
// The first-person shooting mode's view: while a first-person level is played, the robot stays
// in aim mode (its aim switch hidden), the camera looks out from just in front of its visor and
// the crosshair stays in the screen's centre, where the aim ray leaves the camera. In every
// other mode it does nothing.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

class PlayerController;

class FirstPersonView : public eng::Behaviour {
    ENG_COMPONENT(FirstPersonView)
    static void describe(eng::ClassDescriber& d);
    // After the combat controller has turned the robot with the look, before any camera jolt.
    static constexpr int execution_order = 90;

    eng::Ref<PlayerController> controller;
    eng::Ref<eng::Transform> head;
    // The eye in the head's frame without its tilt: up from the bone and forward of the visor.
    eng::Vector3 eyeOffset{0.0f, 0.19f, 0.24f};

    void start() override;
    void update() override;
    void late_update() override;

    // Whether the session's choice is a first-person level.
    static bool first_person_level();
    bool engaged() const { return engaged_; }

  private:
    bool engaged_ = false;
};
