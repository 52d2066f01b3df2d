#pragma once
// Turns its object smoothly towards another: the look point eases towards the target each frame.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/core/inspector_checks.hpp"

class LookAtTarget : public eng::Behaviour {
    ENG_COMPONENT(LookAtTarget)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::Transform> _target;
    float _speed = 0.5f;
    eng::Vector3 _lookAtTarget{0.0f};

    void update() override;

  private:
    InspectorChecks checks_;
};
