/*
 * Sets the animator's hand goals on each IK call. The controller's shootingMode and the presence
 * of a target decide, hand by hand, between following the target and leaving the hand to the
 * animation.
 */
#include "game/player/ik_control.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "game/player/player_controller.hpp"

void IKControl::describe(eng::ClassDescriber& d) {
    d.field("animator", &IKControl::animator);
}

void IKControl::awake() {
    animator = game_object().get_component<eng::Animator>();
}

void IKControl::on_animator_ik(int) {
    eng::Animator* a = animator.get();
    if (!a)
        return;
    const auto* pc = game_object().get_component<PlayerController>();
    const bool aiming = pc && pc->shootingMode;
    const std::pair<eng::AvatarIKGoal, const IK*> hands[] = {
        {eng::AvatarIKGoal::LeftHand, &LeftHandIK}, {eng::AvatarIKGoal::RightHand, &RightHandIK}};
    for (const auto& [goal, h] : hands) {
        const eng::Transform* target = h->Target.get();
        // The hands are judged separately: when aiming with only a right target, the right hand is
        // held and the left one released.
        if (aiming && target) {
            a->set_ik_position_weight(goal, h->PositionWeight);
            a->set_ik_rotation_weight(goal, h->RotationWeight);
            a->set_ik_position(goal, target->position());
            a->set_ik_rotation(goal, target->rotation());
        } else {
            // Zero is written out so that the weights set while aiming do not linger once it ends.
            a->set_ik_position_weight(goal, 0.0f);
            a->set_ik_rotation_weight(goal, 0.0f);
        }
    }
}
