#pragma once
// The gameplay camera rig: after all movement of a frame it sits behind and above the followed
// object, turning with the object's heading through a damped yaw at a fixed downward pitch, and
// sets the field of view from `Speed`. It hangs on a spring arm: a sphere of `armRadius` swept
// back from the aim point stops at the first wall or crate of `lineOfSightMask`, the camera snaps
// in to stay in front of it and eases back out at `armReturnSpeed` once the way is clear, so it
// never sees through scenery. `Switch` n > 0 holds the rig at fixed viewpoint n instead.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/core/inspector_checks.hpp"

namespace eng {
class Camera;
class Rigidbody;
}  // namespace eng

class FollowCamera : public eng::Behaviour {
    ENG_COMPONENT(FollowCamera)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::GameObject> Target;
    eng::Ref<eng::Transform> target;
    float smooth = 0.3f;
    float distance = 5.0f;
    float height = 1.0f;
    float Angle = 20.0f;
    std::vector<eng::Ref<eng::Transform>> cameraSwitchView;
    std::vector<eng::Ref<eng::GameObject>> Views;
    std::uint32_t lineOfSightMask = 0;
    float yVelocity = 0.0f;
    float xVelocity = 0.0f;
    int Switch = 0;
    eng::Ref<eng::Rigidbody> rb;
    float Speed = 0.0f;
    float armRadius = 0.3f;       // metres kept between the camera and what blocks it
    float armReturnSpeed = 4.0f;  // metres per second back out to `distance`

    void awake() override;
    void late_update() override;

    // How far from `target` along `direction` the camera can be before its sphere of
    // `armRadius` touches a collider of `lineOfSightMask`; `distance` when nothing blocks.
    float AdjustLineOfSight(const eng::Vector3& target, const eng::Vector3& direction) const;
    // The arm's length now: the camera's distance from the aim point.
    float arm_length() const { return arm_; }

  private:
    void apply_field_of_view();
    void hold_viewpoint();
    void follow();

    eng::Ref<eng::Camera> camera_;
    InspectorChecks checks_;
    float arm_ = -1.0f;  // below 0 until the first placement
};
