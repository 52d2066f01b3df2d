/*
 * Places the camera once per frame, after setting its field of view. `Switch` then picks one of
 * two paths: copying a fixed viewpoint, or following `target` on an arm whose length depends on
 * what blocks the way. The yaw velocity and the arm length carry over from frame to frame, so the
 * smoothing in each frame builds on the one before.
 */
#include "game/camera/follow_camera.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/core/game_settings.hpp"

using eng::Vector3;

void FollowCamera::describe(eng::ClassDescriber& d) {
    d.field("Target", &FollowCamera::Target);
    d.field("target", &FollowCamera::target);
    d.field("smooth", &FollowCamera::smooth);
    d.field("distance", &FollowCamera::distance);
    d.field("height", &FollowCamera::height);
    d.field("Angle", &FollowCamera::Angle);
    d.field("cameraSwitchView", &FollowCamera::cameraSwitchView);
    d.field("Views", &FollowCamera::Views);
    d.field("lineOfSightMask", &FollowCamera::lineOfSightMask);
    d.field("yVelocity", &FollowCamera::yVelocity);
    d.field("xVelocity", &FollowCamera::xVelocity);
    d.field("Switch", &FollowCamera::Switch);
    d.field("rb", &FollowCamera::rb);
    d.field("Speed", &FollowCamera::Speed);
    d.field("armRadius", &FollowCamera::armRadius);
    d.field("armReturnSpeed", &FollowCamera::armReturnSpeed);
    d.readonly("arm_length", &FollowCamera::arm_length);
}

void FollowCamera::awake() {
    // Without a `Target`, `target` and `rb` keep whatever they already held, and following works
    // from `target` alone.
    if (!checks_.require(static_cast<bool>(Target), "FollowCamera", "Target"))
        return;
    target = &Target->transform();
    rb = Target->get_component<eng::Rigidbody>();
}

void FollowCamera::late_update() {
    apply_field_of_view();
    if (Switch != 0)
        hold_viewpoint();
    else
        follow();
}

void FollowCamera::apply_field_of_view() {
    // The rig's camera is found once, and again only after it is gone.
    if (!camera_)
        camera_ = game_object().get_component_in_children<eng::Camera>();
    if (eng::Camera* camera = camera_.get())
        camera->field_of_view = std::clamp(60.0f + Speed / 10.0f, 60.0f, 90.0f) +
                                GameSettings::Instance().get(GameSettings::FovOffset);
}

void FollowCamera::hold_viewpoint() {
    // `Switch` counts from 1 while the list counts from 0. Testing for at least 1 first keeps a
    // negative value from becoming a huge index in the cast.
    const bool in_range =
        Switch >= 1 && static_cast<std::size_t>(Switch) <= cameraSwitchView.size();
    eng::Transform* view =
        in_range ? cameraSwitchView[static_cast<std::size_t>(Switch - 1)].get() : nullptr;
    if (!checks_.require(view != nullptr, "FollowCamera", "cameraSwitchView[Switch - 1]"))
        return;
    eng::Transform& t = transform();
    t.set_position(view->position());
    // The position jumps to the viewpoint at once, but the rotation closes only part of the gap
    // each frame: at 60 frames per second, about a twelfth.
    t.set_rotation(eng::slerp(t.rotation(), view->rotation(), 5.0f * eng::Time::delta_time()));
}

void FollowCamera::follow() {
    eng::Transform* followed = target.get();
    if (!checks_.require(followed != nullptr, "FollowCamera", "target"))
        return;
    eng::Transform& t = transform();
    // `yVelocity` is the damping's memory between frames; resetting it in mid-turn would make the
    // turn stutter.
    const float yaw = eng::smooth_damp_angle(t.euler_angles().y, followed->euler_angles().y,
                                             yVelocity, smooth, eng::Time::delta_time());
    t.set_rotation(eng::euler(Angle, yaw, 0.0f));
    const Vector3 back = t.rotation() * Vector3(0.0f, 0.0f, -1.0f);
    const Vector3 aim = followed->position() + Vector3(0.0f, height, 0.0f);
    const float free = AdjustLineOfSight(aim, back);
    // In at once (never a frame behind a wall), out gently (no jump as a pillar passes).
    arm_ = arm_ < 0.0f || free < arm_
               ? free
               : eng::move_towards(arm_, free, armReturnSpeed * eng::Time::delta_time());
    t.set_position(aim + back * arm_);
}

float FollowCamera::AdjustLineOfSight(const Vector3& from, const Vector3& direction) const {
    // Solid scenery only: trigger volumes (markers, pickups) do not push the camera. The sphere
    // keeps the camera clear of edges it grazes; the ray catches a wall the sphere already
    // touches where it starts (the robot backed against a building), which a sweep misses.
    constexpr auto solid = eng::QueryTriggerInteraction::ignore;
    float free = distance;
    // A ray hit at 2.0 with a radius of 0.3 leaves 1.7; a hit nearer than the radius leaves 0,
    // never a negative length that would put the camera in front of the aim point.
    if (auto hit = eng::Physics::raycast(from, direction, distance, lineOfSightMask, solid))
        free = std::max(hit->distance - armRadius, 0.0f);
    if (auto hit =
            eng::Physics::sphere_cast(from, armRadius, direction, distance, lineOfSightMask, solid))
        free = std::min(free, hit->distance);
    return free;
}
