#pragma once
// Fades and gates a whole subtree of the interface: alpha multiplies down the tree; a group that
// is not interactable disables the controls below it; one that does not block raycasts lets the
// pointer pass through its elements to whatever lies beneath.
#include "engine/core/behaviour.hpp"

namespace eng {

class GameObject;

class CanvasGroup final : public Behaviour {
    ENG_COMPONENT(CanvasGroup)
    static void describe(ClassDescriber& d);

    float alpha() const { return alpha_; }
    void set_alpha(float a);  // clamped to 0..1
    bool interactable = true;
    bool blocks_raycasts = true;
    // Groups above this one have no say below it.
    bool ignore_parent_groups = false;

  private:
    float alpha_ = 1.0f;
};

// What the enabled groups on an object and its parents allow there.
struct GroupEffect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;
};
GroupEffect group_effect(const GameObject& obj);

}  // namespace eng
