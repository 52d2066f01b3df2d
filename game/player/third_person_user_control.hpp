#pragma once
// Turns the virtual controls into the robot's desired movement once per physics step, relative to
// the camera rig's heading. Normal mode steers with the stick (the screen drag takes over the
// sideways part when the stick is far forward); aim mode (takeHorizontalInput false) only walks
// along the camera's heading and leaves turning to the camera.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/core/inspector_checks.hpp"

class ThirdPersonCharacter;

class ThirdPersonUserControl : public eng::Behaviour {
    ENG_COMPONENT(ThirdPersonUserControl)
    static void describe(eng::ClassDescriber& d);

    bool takeHorizontalInput = true;
    eng::Ref<ThirdPersonCharacter> m_Character;
    eng::Ref<eng::Transform> m_Cam;
    eng::Vector3 m_CamForward{0.0f};
    eng::Vector3 m_Move{0.0f};
    bool m_Jump = false;
    float rotationSpeed = 0.0f;

    // Forward push of a jump press, an acceleration (mass ignored).
    static constexpr float jump_push = 500.0f;

    void awake() override;
    void update() override;
    void fixed_update() override;

  private:
    // The rig's flattened heading and right while a move is read in a held frame.
    bool frame_held_ = false;
    eng::Vector3 held_forward_{0.0f};
    eng::Vector3 held_right_{0.0f};
    InspectorChecks checks_;
};
