#pragma once
// Turns its object steadily about the world's up axis, as a showroom stand does.
#include "engine/core/behaviour.hpp"

class Turntable : public eng::Behaviour {
    ENG_COMPONENT(Turntable)
    static void describe(eng::ClassDescriber& d);

    float DegreesPerSecond = 30.0f;

    void update() override;
};
