#pragma once
// Turns its object steadily about one local axis (the menu's robot on its stand, pickups),
// keeping the other two angles it started with.
#include "engine/core/behaviour.hpp"
#include "engine/math/vector.hpp"

enum class Axis { X = 0, Y = 1, Z = 2 };

class ObjectRotator : public eng::Behaviour {
    ENG_COMPONENT(ObjectRotator)
    static void describe(eng::ClassDescriber& d);

    Axis RotateAxis = Axis::X;  // values other than Y and Z turn about X
    float RotarSpeed = 0.0f;    // degrees per second of game time
    float rotateDegree = 0.0f;  // within -360..360, signed as the speed
    eng::Vector3 OriginalRotate{0.0f};

    void start() override;
    void update() override;
};
