#pragma once
// Switches on every direct child of its object when it is created, in child order: pieces
// authored inactive (so they cost nothing in the editor) come alive with the scene.
#include "engine/core/behaviour.hpp"

class Activate_children : public eng::Behaviour {
    ENG_COMPONENT(Activate_children)
    static void describe(eng::ClassDescriber& d);

    int child_count = 0;

    void awake() override;
};
