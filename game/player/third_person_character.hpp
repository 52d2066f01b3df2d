#pragma once
// Carries out the desired movement of the robot: ground probe, extra turn, jump and extra
// gravity, crouching capsule, and the animator's parameters. On the ground the clips' root motion
// moves the body; in the air physics alone does.
#include <cstdint>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/core/inspector_checks.hpp"

namespace eng {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace eng
class ThirdPersonUserControl;

class ThirdPersonCharacter : public eng::Behaviour {
    ENG_COMPONENT(ThirdPersonCharacter)
    static void describe(eng::ClassDescriber& d);

    float m_MovingTurnSpeed = 360.0f;
    float m_StationaryTurnSpeed = 180.0f;
    float m_JumpPower = 12.0f;
    float m_GravityMultiplier = 2.0f;
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1.0f;
    float m_AnimSpeedMultiplier = 1.0f;
    float m_GroundCheckDistance = 0.1f;
    std::uint32_t Mask = 0;
    eng::Ref<eng::Rigidbody> m_Rigidbody;
    eng::Ref<eng::Animator> m_Animator;
    bool m_IsGrounded = true;
    float m_OrigGroundCheckDistance = 0.0f;
    static constexpr float k_Half = 0.5f;
    float m_TurnAmount = 0.0f;
    float m_ForwardAmount = 0.0f;
    eng::Vector3 m_GroundNormal{0.0f};
    float m_CapsuleHeight = 0.0f;
    eng::Vector3 m_CapsuleCenter{0.0f};
    eng::Ref<eng::CapsuleCollider> m_Capsule;
    bool m_Crouching = false;
    eng::Ref<ThirdPersonUserControl> tpu;

    // Share of the animation's displacement taken in aim mode, and the aim-mode playback speed.
    static constexpr float aim_move_factor = 0.7f;
    static constexpr float aim_anim_speed = 0.8f;
    // Vertical speed above which an airborne body counts as rising (metres per second).
    static constexpr float rising_speed = 1.0f;
    // The tallest kerb or stair the robot walks up (and down) without leaving the ground, in
    // metres, and the steepest ground it stands on, in degrees: steeper ground is a wall.
    static constexpr float step_height = 0.35f;
    static constexpr float slope_limit = 45.0f;

    void awake() override;
    void on_animator_move() override;

    // One movement step (world-space desired movement, at most length 1).
    void Move(eng::Vector3 move, bool crouch, bool jump);
    // Whether the last movement step was a take-off from the ground.
    bool took_off() const { return took_off_; }

  private:
    void CheckGroundStatus(bool was_grounded, bool asked_to_move);
    void FindSupport(bool was_grounded);
    void HoldOnGround();
    void ApplyExtraTurnRotation();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void UpdateAnimator(const eng::Vector3& move);
    bool RoomAbove() const;
    bool aim_mode() const;

    // What the footprint sweep found under the capsule this step: how far the feet are above
    // the ground it stands on (negative: a step up), and the face of a wall too steep to climb.
    bool took_off_ = false;
    bool support_ = false;
    float support_gap_ = 0.0f;
    eng::Vector3 wall_normal_{0.0f};
    InspectorChecks checks_;
};
