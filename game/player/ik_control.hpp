#pragma once
// Holds the robot's hands on the gun's grips by inverse kinematics while aim mode is on; with it
// off the animation alone places the hands.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Animator;
}

struct IK {
    float PositionWeight = 1.0f;
    float RotationWeight = 1.0f;
    eng::Ref<eng::Transform> Target;
};

class IKControl : public eng::Behaviour {
    ENG_COMPONENT(IKControl)
    static void describe(eng::ClassDescriber& d);

    IK LeftHandIK;
    IK RightHandIK;
    eng::Ref<eng::Animator> animator;

    void awake() override;
    void on_animator_ik(int layer) override;
};
