/*
 * Substitutes animation clips through a table keyed by the base controller's clip names, which
 * set() edits and resolve() searches by the original clip's own name.
 */
#include "engine/animation/animator_override_controller.hpp"

#include "engine/platform/log.hpp"

namespace eng {

AnimatorOverrideController::AnimatorOverrideController(
    std::shared_ptr<const AnimatorController> base)
    : base_(std::move(base)) {}

void AnimatorOverrideController::set(std::string_view clip_name,
                                     std::shared_ptr<const AnimationClip> clip) {
    if (!base_ || !base_->has_clip(clip_name)) {
        log::errorf("Animator override of {}: no clip named '{}' to replace",
                    base_ ? base_->name() : std::string("(no controller)"), clip_name);
        return;
    }
    if (clip)
        overrides_[std::string(clip_name)] = std::move(clip);
    else
        overrides_.erase(std::string(clip_name));
    // Erasing a name that had no override counts as a change too.
    ++version_;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::get(
    std::string_view clip_name) const {
    auto it = overrides_.find(std::string(clip_name));
    return it == overrides_.end() ? nullptr : it->second;
}

// Returns a reference, either to the caller's own pointer or to the table's entry, so copy it if
// it must outlive the argument or a later set() on that name.
const std::shared_ptr<const AnimationClip>& AnimatorOverrideController::resolve(
    const std::shared_ptr<const AnimationClip>& original) const {
    if (!original || overrides_.empty())
        return original;
    auto it = overrides_.find(original->name());
    return it == overrides_.end() ? original : it->second;
}

}  // namespace eng
