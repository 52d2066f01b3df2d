#pragma once
// The trigger of a career objective's finish point: the player's current form (robot, car or
// snake, all tagged "Player") walking or driving into it completes the objective, once. The
// level controller shows the point only while its objective is current and hides it after, so
// an inactive point counts nothing and anything else entering it changes nothing.
#include "engine/core/behaviour.hpp"

class FinishPointTrigger : public eng::Behaviour {
    ENG_COMPONENT(FinishPointTrigger)
    static void describe(eng::ClassDescriber& d);

    bool reached = false;  // its task has been reported

    void on_trigger_enter(eng::Collider& other) override;
};
