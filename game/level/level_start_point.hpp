#pragma once
// A free-mode mission marker: the player walking into its trigger opens the mission's
// instruction box with the mission's text and arms the mission for the box's accept control.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class GameObject;
}

class LevelStartPoint : public eng::Behaviour {
    ENG_COMPONENT(LevelStartPoint)
    static void describe(eng::ClassDescriber& d);

    int LevelNum = 0;                  // the mission (level entry LevelNum - 1)
    eng::Ref<eng::GameObject> insBox;  // carries an Instruction_Panel

    void on_trigger_enter(eng::Collider& other) override;
};
