#pragma once
// An objective won by destroying given enemies (a generator, a turret, a boss): its `Targets`
// count for nothing on their own (the scene builder marks them so), and once the objective is
// the level's current one and every target has fallen it reports its one task, showing the
// targets left after its instruction meanwhile. Targets destroyed before their turn count when
// it comes.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class GameObject;
}

class DestroyObjective : public eng::Behaviour {
    ENG_COMPONENT(DestroyObjective)
    static void describe(eng::ClassDescriber& d);

    int ObjectiveIndex = 0;  // 0-based, in the level's objective list
    std::vector<eng::Ref<eng::GameObject>> Targets;
    std::string Instruction;  // the objective's own text, shown with the targets left
    bool done = false;

    void update() override;

    // Targets still standing.
    int standing() const;

  private:
    int shown_ = -1;
};
