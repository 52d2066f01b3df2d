#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator_controller.hpp"

namespace eng {

// A controller played with some of its clips replaced, by the replaced clip's name. Every state
// (and blend child) that uses a replaced clip plays the replacement instead.
class AnimatorOverrideController {
  public:
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> base);

    const std::shared_ptr<const AnimatorController>& base() const { return base_; }
    // Replaces the base clip named `clip_name`; a null clip restores the original. A name the
    // base does not use is an error and changes nothing.
    void set(std::string_view clip_name, std::shared_ptr<const AnimationClip> clip);
    // The replacement for that name, or null.
    std::shared_ptr<const AnimationClip> get(std::string_view clip_name) const;
    // What plays in place of `original`.
    const std::shared_ptr<const AnimationClip>& resolve(
        const std::shared_ptr<const AnimationClip>& original) const;
    std::size_t override_count() const { return overrides_.size(); }
    // Rises on every change, so animators know to look their clips up again.
    std::uint64_t version() const { return version_; }

  private:
    std::shared_ptr<const AnimatorController> base_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> overrides_;
    std::uint64_t version_ = 1;
};

}  // namespace eng
