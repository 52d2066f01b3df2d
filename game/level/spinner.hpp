#pragma once
// Turns its object steadily about the world's up axis (pickups lying in a level).
#include "engine/core/behaviour.hpp"

class Spinner : public eng::Behaviour {
    ENG_COMPONENT(Spinner)
    static void describe(eng::ClassDescriber& d);

    float degrees_per_second = 120.0f;

    void update() override;
};
