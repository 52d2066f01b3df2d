#pragma once
// Camera numbers kept with a rig for the scene's designers; nothing reads them.
#include "engine/core/component.hpp"

class CamStats : public eng::Component {
    ENG_COMPONENT(CamStats)
    static void describe(eng::ClassDescriber& d);

    float distance = 0.0f;
    float height = 0.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;
};
