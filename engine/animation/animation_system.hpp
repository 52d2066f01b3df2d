#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/system.hpp"

namespace eng {

class Animator;

// Updates every enabled animator in the animation stage of the frame, phase by phase over all of
// them: state machines, then poses and root motion, then IK.
class AnimationSystem : public System {
  public:
    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t animator_count() const { return animators_.size() - holes_; }

    void animation_step(double dt) override;

  private:
    void compact();

    std::vector<Animator*> animators_;  // null where one left; compacted after each step
    std::size_t holes_ = 0;
    bool stepping_ = false;
    std::uint64_t updates_ = 0;
    std::uint64_t next_turn_ = 0;
    std::vector<bool> posing_;  // per animator, this update
};

}  // namespace eng
