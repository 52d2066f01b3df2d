#pragma once
// Keeps its object (the robot's turntable) on the screen midway between two controls (the
// pager's arrows): when the safe area or the screen's shape moves the interface, the robot moves
// with it, so it stays between the arrows and clear of the panels beside them. It moves along
// the main camera's right, at its own depth.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class RectTransform;
}

class KeepBetweenControls : public eng::Behaviour {
    ENG_COMPONENT(KeepBetweenControls)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::RectTransform> Left;
    eng::Ref<eng::RectTransform> Right;

    void late_update() override;
};
