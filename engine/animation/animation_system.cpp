#include "engine/animation/animation_system.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"

namespace eng {

void AnimationSystem::add(Animator& animator) {
    if (animator.system_slot_ >= 0)
        return;
    animator.system_slot_ = static_cast<int>(animators_.size());
    animator.pose_turn_ = next_turn_++;
    animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    if (animator.system_slot_ < 0)
        return;
    animators_[static_cast<std::size_t>(animator.system_slot_)] = nullptr;
    animator.system_slot_ = -1;
    ++holes_;
    if (!stepping_)
        compact();
}

void AnimationSystem::compact() {
    if (holes_ == 0)
        return;
    std::erase(animators_, nullptr);
    for (std::size_t i = 0; i < animators_.size(); ++i)
        animators_[i]->system_slot_ = static_cast<int>(i);
    holes_ = 0;
}

void AnimationSystem::animation_step(double dt) {
    // Animators enabled during the step join at the next one; those disabled leave at once.
    const std::size_t count = animators_.size();
    const float step = static_cast<float>(dt);
    stepping_ = true;
    ++updates_;
    // State machines: transitions with their state exit and entry hooks, clip events.
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i])
            a->step_state_machine(step);
    // Poses, then root motion (on_animator_move, or applied to the object).
    posing_.assign(count, false);
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) {
            posing_[i] = a->pose_due(updates_);
            a->step_pose_and_root_motion(posing_[i]);
        }
    // IK pass (on_animator_ik), then the goals solved.
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i])
            a->step_ik(posing_[i]);
    stepping_ = false;
    compact();
}

}  // namespace eng
