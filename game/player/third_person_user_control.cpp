#include "game/player/third_person_user_control.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/player/third_person_character.hpp"

using eng::Vector3;

namespace {

Vector3 flat_direction(const Vector3& v) {
    const Vector3 flat(v.x, 0.0f, v.z);
    const float len = std::sqrt(flat.x * flat.x + flat.z * flat.z);
    return len > 1e-6f ? flat / len : Vector3(0.0f);
}

}  // namespace

void ThirdPersonUserControl::describe(eng::ClassDescriber& d) {
    d.field("takeHorizontalInput", &ThirdPersonUserControl::takeHorizontalInput);
    d.field("m_Character", &ThirdPersonUserControl::m_Character);
    d.field("m_Cam", &ThirdPersonUserControl::m_Cam);
    d.field("m_CamForward", &ThirdPersonUserControl::m_CamForward);
    d.field("m_Move", &ThirdPersonUserControl::m_Move);
    d.field("m_Jump", &ThirdPersonUserControl::m_Jump);
    d.field("rotationSpeed", &ThirdPersonUserControl::rotationSpeed);
}

void ThirdPersonUserControl::awake() {
    m_Character = game_object().get_component<ThirdPersonCharacter>();
}

void ThirdPersonUserControl::update() {
    const eng::Input& in = eng::Input::current();
    if (!m_Jump)
        m_Jump = in.get_button_down("Jump");
    // Turning in place by dragging only while the stick is centred.
    if (in.get_axis("Vertical") == 0.0f)
        transform().rotate(
            {0.0f, rotationSpeed * in.get_axis("Mouse X") * eng::Time::delta_time(), 0.0f});
}

void ThirdPersonUserControl::fixed_update() {
    const eng::Input& in = eng::Input::current();
    const float v = in.get_axis("Vertical");
    float h = 0.0f;
    if (takeHorizontalInput)
        h = v > 0.8f ? in.get_axis("Mouse X") : in.get_axis("Horizontal");
    const bool crouch = in.get_button("Crouch");

    if (eng::Transform* cam = m_Cam.get()) {
        // The rig yaws after the robot, so a stick held back or sideways read against the live
        // rig would turn with the robot and spin it on the spot. Such a move is read in the rig's
        // frame as it was when the stick left the centre; far forward the drag steers, and aim
        // mode turns with the camera, so both read the live rig.
        const bool hold = takeHorizontalInput && (v != 0.0f || h != 0.0f) && v <= 0.8f;
        if (!hold || !frame_held_) {
            held_forward_ = flat_direction(cam->forward());
            held_right_ = flat_direction(cam->right());
        }
        frame_held_ = hold;
        m_CamForward = held_forward_;
        // Aim mode always asks for forward, at most 0.6; the character's root motion turns a
        // pulled-back stick into backward motion.
        const float forward = takeHorizontalInput ? v : std::clamp(std::abs(v), 0.0f, 0.6f);
        m_Move = forward * m_CamForward + h * held_right_;
    } else {
        m_Move = v * eng::vec_forward + h * eng::vec_right;
    }

    ThirdPersonCharacter* c = m_Character.get();
    if (!checks_.require(c != nullptr, "ThirdPersonUserControl", "m_Character")) {
        m_Jump = false;
        return;
    }
    c->Move(m_Move, crouch, m_Jump);
    m_Jump = false;
    // One forward push per take-off, not per press: presses in the air or in an attack push
    // nothing.
    if (c->took_off())
        c->m_Rigidbody->add_force(transform().forward() * jump_push, eng::ForceMode::acceleration);
}
