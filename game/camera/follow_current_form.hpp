#pragma once
// Keeps the follow camera on its object behind the player's current form: before the camera
// places itself each frame, a new CurrentPlayer of the form switcher becomes its target, with the
// view of that form (the snake's camera rises and looks down along its body, which from behind
// would be a column of balls), and a car form's speed (km/h) its Speed, which widens the field of
// view.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

class FollowCamera;
class Transformation_Handler;

// Where the follow camera hangs for one form.
struct FormView {
    float distance = 6.0f;
    float height = 1.8f;
    float Angle = 15.0f;
};

class FollowCurrentForm : public eng::Behaviour {
    ENG_COMPONENT(FollowCurrentForm)
    static void describe(eng::ClassDescriber& d);
    // Before FollowCamera's late update.
    static constexpr int execution_order = -10;

    eng::Ref<Transformation_Handler> forms;
    FormView robotView;
    FormView carView;
    FormView snakeView{7.0f, 2.4f, 22.0f};

    void late_update() override;
};
