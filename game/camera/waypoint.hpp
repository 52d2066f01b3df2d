#pragma once
// A route marker: visible where the scene is laid out, switched off in play.
#include "engine/core/behaviour.hpp"

class Waypoint : public eng::Behaviour {
    ENG_COMPONENT(Waypoint)

    void awake() override;
};
