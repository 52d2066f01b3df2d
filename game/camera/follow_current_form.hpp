#pragma once
// Keeps the follow camera on its object behind the player's current form: before the camera
// places itself each frame, a new CurrentPlayer of the form switcher becomes its target, and a
// car form's speed (km/h) its Speed, which widens the field of view.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

class FollowCamera;
class Transformation_Handler;

class FollowCurrentForm : public eng::Behaviour {
    ENG_COMPONENT(FollowCurrentForm)
    static void describe(eng::ClassDescriber& d);
    // Before FollowCamera's late update.
    static constexpr int execution_order = -10;

    eng::Ref<Transformation_Handler> forms;

    void late_update() override;
};
