#pragma once
// Feeds the speed its navigation agent moves at into the animator's float "Speed", so the
// enemy's feet keep pace with the ground while it walks and stand while it waits.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng

class AgentSpeedAnimation : public eng::Behaviour {
    ENG_COMPONENT(AgentSpeedAnimation)
    static void describe(eng::ClassDescriber& d);

    void awake() override;
    void update() override;

  private:
    eng::Ref<eng::NavMeshAgent> agent_;
    eng::Ref<eng::Animator> anim_;
};
