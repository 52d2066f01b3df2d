#include "game/player/third_person_character.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/animator_parameters.hpp"
#include "game/player/third_person_user_control.hpp"

using eng::Vector3;

void ThirdPersonCharacter::describe(eng::ClassDescriber& d) {
    d.field("m_MovingTurnSpeed", &ThirdPersonCharacter::m_MovingTurnSpeed);
    d.field("m_StationaryTurnSpeed", &ThirdPersonCharacter::m_StationaryTurnSpeed);
    d.field("m_JumpPower", &ThirdPersonCharacter::m_JumpPower);
    d.field("m_GravityMultiplier", &ThirdPersonCharacter::m_GravityMultiplier);
    d.field("m_RunCycleLegOffset", &ThirdPersonCharacter::m_RunCycleLegOffset);
    d.field("m_MoveSpeedMultiplier", &ThirdPersonCharacter::m_MoveSpeedMultiplier);
    d.field("m_AnimSpeedMultiplier", &ThirdPersonCharacter::m_AnimSpeedMultiplier);
    d.field("m_GroundCheckDistance", &ThirdPersonCharacter::m_GroundCheckDistance);
    d.field("Mask", &ThirdPersonCharacter::Mask);
    d.field("m_Rigidbody", &ThirdPersonCharacter::m_Rigidbody);
    d.field("m_Animator", &ThirdPersonCharacter::m_Animator);
    d.field("m_IsGrounded", &ThirdPersonCharacter::m_IsGrounded);
    d.field("m_OrigGroundCheckDistance", &ThirdPersonCharacter::m_OrigGroundCheckDistance);
    d.field("m_TurnAmount", &ThirdPersonCharacter::m_TurnAmount);
    d.field("m_ForwardAmount", &ThirdPersonCharacter::m_ForwardAmount);
    d.field("m_GroundNormal", &ThirdPersonCharacter::m_GroundNormal);
    d.field("m_CapsuleHeight", &ThirdPersonCharacter::m_CapsuleHeight);
    d.field("m_CapsuleCenter", &ThirdPersonCharacter::m_CapsuleCenter);
    d.field("m_Capsule", &ThirdPersonCharacter::m_Capsule);
    d.field("m_Crouching", &ThirdPersonCharacter::m_Crouching);
    d.field("tpu", &ThirdPersonCharacter::tpu);
}

void ThirdPersonCharacter::awake() {
    eng::GameObject& obj = game_object();
    m_Animator = obj.get_component<eng::Animator>();
    m_Rigidbody = obj.get_component<eng::Rigidbody>();
    m_Capsule = obj.get_component<eng::CapsuleCollider>();
    tpu = obj.get_component<ThirdPersonUserControl>();
    if (eng::CapsuleCollider* capsule = m_Capsule.get()) {
        m_CapsuleHeight = capsule->height();
        m_CapsuleCenter = capsule->center();
    }
    if (eng::Rigidbody* body = m_Rigidbody.get())
        body->set_constraints(eng::freeze_rotation);
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
    const bool complete =
        checks_.require(static_cast<bool>(m_Rigidbody), "ThirdPersonCharacter", "m_Rigidbody") &&
        checks_.require(static_cast<bool>(m_Animator), "ThirdPersonCharacter", "m_Animator") &&
        checks_.require(static_cast<bool>(m_Capsule), "ThirdPersonCharacter", "m_Capsule");
    took_off_ = false;
    if (!complete)
        return;

    if (glm::length(move) > 1.0f)
        move = glm::normalize(move);
    move = transform().inverse_transform_direction(move);
    CheckGroundStatus(m_IsGrounded, glm::length(move) > 0.0f);
    move = eng::project_on_plane(move, m_GroundNormal);
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    ApplyExtraTurnRotation();

    if (m_IsGrounded)
        HandleGroundedMovement(crouch, jump);
    else
        HandleAirborneMovement();
    if (m_IsGrounded)
        HoldOnGround();

    // Keeps the robot crouched under low headroom: it stands up only once the upward cast finds
    // room. The cast runs only while crouched; a standing robot is blocked by the ceiling itself.
    ScaleCapsuleForCrouching(crouch);
    UpdateAnimator(move);
}

namespace {

bool walkable(const Vector3& normal) {
    return normal.y >= std::cos(glm::radians(ThirdPersonCharacter::slope_limit));
}

Vector3 flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void ThirdPersonCharacter::CheckGroundStatus(bool was_grounded, bool asked_to_move) {
    const Vector3 origin = transform().position() + eng::vec_up * 0.1f;
    auto hit = eng::Physics::raycast(origin, -eng::vec_up, m_GroundCheckDistance, Mask);
    // Ground steeper than the slope limit is no ground: the robot slides off it.
    m_IsGrounded = hit && walkable(hit->normal);
    m_GroundNormal = m_IsGrounded ? hit->normal : eng::vec_up;
    const Vector3 v = m_Rigidbody->velocity();
    if (was_grounded && m_IsGrounded && !asked_to_move && glm::length(flat(v)) < 0.05f &&
        std::abs(v.y) < 0.5f) {
        // Standing still on walkable ground: the ray tells the gap, no kerb is walked onto.
        support_ = true;
        support_gap_ = hit->distance - 0.1f;
        wall_normal_ = Vector3(0.0f);
    } else {
        FindSupport(was_grounded);
    }
    // The footprint also stands on a kerb's edge, or the step the robot is walking onto.
    m_IsGrounded = m_IsGrounded || support_;
    m_Animator->set_apply_root_motion(m_IsGrounded);
}

void ThirdPersonCharacter::FindSupport(bool was_grounded) {
    support_ = false;
    support_gap_ = 0.0f;
    wall_normal_ = Vector3(0.0f);
    const Vector3 v = m_Rigidbody->velocity();
    if (!was_grounded && v.y > rising_speed)
        return;  // a jump on its way up
    const float dt = eng::Time::delta_time();
    // A sphere a little wider than the capsule, swept down from a step's height above the
    // place this step takes the feet to, finds a kerb before the capsule runs into its edge.
    const float r = m_Capsule->radius() + 0.02f;
    const float below =
        was_grounded ? step_height
                     : std::max(m_OrigGroundCheckDistance - 0.1f, 0.0f) + std::max(-v.y, 0.0f) * dt;
    const Vector3 feet = transform().position() + flat(v) * dt;
    auto hit =
        eng::Physics::sphere_cast(feet + eng::vec_up * (r + step_height), r, -eng::vec_up,
                                  step_height + below, Mask, eng::QueryTriggerInteraction::ignore);
    if (!hit)
        return;
    const float gap = hit->distance - step_height;
    // An edge answers with a slanted normal: what counts is the face just beyond it.
    bool stands = walkable(hit->normal);
    if (!stands) {
        const Vector3 beyond =
            hit->point - glm::normalize(flat(hit->normal) + Vector3(1e-6f)) * 0.03f;
        auto top = eng::Physics::raycast(beyond + eng::vec_up * 0.05f, -eng::vec_up, 0.1f, Mask,
                                         eng::QueryTriggerInteraction::ignore);
        stands = top && walkable(top->normal);
    }
    if (stands) {
        support_ = true;
        support_gap_ = gap;
    } else if (gap < 0.0f && glm::length(flat(hit->normal)) > 1e-4f) {
        wall_normal_ = glm::normalize(flat(hit->normal));
    }
}

void ThirdPersonCharacter::HoldOnGround() {
    if (!support_)
        return;
    // Keep the feet on the ground: follow its slope at the present speed, close the gap to it
    // within the step (no sinking on landing), and rise onto a kerb instead of bouncing off it.
    const float dt = eng::Time::delta_time();
    if (dt <= 0.0f)
        return;
    Vector3 v = m_Rigidbody->velocity();
    const Vector3& n = m_GroundNormal;
    const float follow = n.y > 0.0f ? -(n.x * v.x + n.z * v.z) / n.y : 0.0f;
    v.y = std::min(follow - support_gap_ / dt, step_height / dt);
    m_Rigidbody->set_velocity(v);
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
    // Helps the animation turn faster; the turn amount is in radians, the rate in degrees.
    const float turn_speed = eng::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
    transform().rotate({0.0f, m_TurnAmount * turn_speed * eng::Time::delta_time(), 0.0f});
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    if (!(jump && !crouch && m_Animator->current_state_info().is_name("Grounded")))
        return;
    const Vector3 v = m_Rigidbody->velocity();
    m_Rigidbody->set_velocity({v.x, m_JumpPower, v.z});
    m_IsGrounded = false;
    took_off_ = true;
    m_Animator->set_apply_root_motion(false);
    // Short probe, so the take-off does not count as landing at once.
    m_GroundCheckDistance = 0.1f;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
    const Vector3 g = eng::Physics::gravity();
    m_Rigidbody->add_force(g * m_GravityMultiplier * m_Rigidbody->mass() - g);
    // The short probe only while clearly rising: a body resting after a landing reports a
    // vertical speed of zero or a little above (the solver pushing it out of the ground), and
    // with the short probe it would never count as landed.
    m_GroundCheckDistance =
        m_Rigidbody->velocity().y > rising_speed ? 0.01f : m_OrigGroundCheckDistance;
}

bool ThirdPersonCharacter::RoomAbove() const {
    const float r = m_Capsule->radius() * k_Half;
    const Vector3 origin = m_Rigidbody->position() + eng::vec_up * r;
    return !eng::Physics::sphere_cast(origin, r, eng::vec_up, m_CapsuleHeight - r, eng::all_layers,
                                      eng::QueryTriggerInteraction::ignore);
}

void ThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
    eng::CapsuleCollider& capsule = *m_Capsule;
    if (m_IsGrounded && crouch) {
        if (m_Crouching)
            return;
        capsule.set_height(capsule.height() / 2.0f);
        capsule.set_center(capsule.center() / 2.0f);
        m_Crouching = true;
        return;
    }
    // Standing already: the capsule has its standing size, and nothing needs the cast.
    if (!m_Crouching)
        return;
    if (!RoomAbove())
        return;
    capsule.set_height(m_CapsuleHeight);
    capsule.set_center(m_CapsuleCenter);
    m_Crouching = false;
}

bool ThirdPersonCharacter::aim_mode() const {
    const ThirdPersonUserControl* control = tpu.get();
    return control && !control->takeHorizontalInput;
}

void ThirdPersonCharacter::UpdateAnimator(const Vector3& move) {
    eng::Animator& a = *m_Animator;
    const float dt = eng::Time::delta_time();
    a.set_float(robot_parameters::Forward, m_ForwardAmount, 0.1f, dt);
    a.set_float(robot_parameters::Turn, m_TurnAmount, 0.1f, dt);
    a.set_bool(robot_parameters::Crouch, m_Crouching);
    a.set_bool(robot_parameters::OnGround, m_IsGrounded);
    a.set_float(robot_parameters::Jump, m_IsGrounded ? 0.0f : m_Rigidbody->velocity().y);

    // Which leg leads, from the run cycle, so a jump lands on the right foot.
    const float run_cycle =
        eng::repeat(a.current_state_info().normalized_time + m_RunCycleLegOffset, 1.0f);
    const float jump_leg = (run_cycle < k_Half ? 1.0f : -1.0f) * m_ForwardAmount;
    if (m_IsGrounded)
        a.set_float(robot_parameters::JumpLeg, jump_leg);

    if (m_IsGrounded && glm::length(move) > 0.0f)
        a.set_speed(aim_mode() ? aim_anim_speed : m_AnimSpeedMultiplier);
    else
        a.set_speed(1.0f);
}

void ThirdPersonCharacter::on_animator_move() {
    const float dt = eng::Time::delta_time();
    if (!m_IsGrounded || dt <= 0.0f || !m_Animator || !m_Rigidbody)
        return;
    float factor = m_MoveSpeedMultiplier;
    // Aim mode plays the forward walk; a pulled-back stick turns its displacement around.
    if (aim_mode())
        factor *=
            eng::Input::current().get_axis("Vertical") > 0.0f ? aim_move_factor : -aim_move_factor;
    Vector3 v = m_Animator->delta_position() * factor / dt;
    v.y = m_Rigidbody->velocity().y;
    // Running into ground too steep to stand on does not push the robot up it.
    if (const float into = glm::dot(v, wall_normal_); into < 0.0f)
        v -= wall_normal_ * into;
    m_Rigidbody->set_velocity(v);
}
