/*
 * Turns throttle, steering and hand brake into an engine force, a brake and a steering angle for
 * each wheel of a RaycastVehicle. awake adds the vehicle's wheels in the order of `wheels`, and
 * late_update pairs the two by index to pose the visuals. Controls pass through drive, called by
 * fixed_update while takeInput is set and otherwise left to other callers; fixed_update then
 * shapes them by the current speed.
 */
#include "engine/addons/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng {

void VehicleController::describe(ClassDescriber& d) {
    d.field("suspension_rest", &VehicleController::suspension_rest);
    d.field("top_speed_kmh", &VehicleController::top_speed_kmh);
    d.field("engine_force", &VehicleController::engine_force);
    d.field("brake_force", &VehicleController::brake_force);
    d.field("hand_brake_force", &VehicleController::hand_brake_force);
    d.field("max_steer", &VehicleController::max_steer);
    d.field("steer_at_top_speed", &VehicleController::steer_at_top_speed);
    d.field("steer_speed", &VehicleController::steer_speed);
    d.field("grip", &VehicleController::grip);
    d.field("takeInput", &VehicleController::takeInput);
    d.readonly("speed_kmh", &VehicleController::speed_kmh);
    d.readonly("steering", &VehicleController::steering);
    d.readonly("braking", &VehicleController::braking);
}

void VehicleController::awake() {
    body_ = game_object().get_component<Rigidbody>();
    RaycastVehicle* v = game_object().get_component<RaycastVehicle>();
    if (!v)
        v = game_object().add_component<RaycastVehicle>();
    // The ground mask and grip are copied here once; this class does not pass on later changes to
    // them.
    v->ground_mask = ground_mask;
    v->tuning.grip = grip;
    // Mounted where the wheel's centre is at full stretch of the suspension.
    const Transform& car = transform();
    for (const Wheel& w : wheels) {
        const Vector3 centre =
            w.visual ? car.inverse_transform_point(w.visual->position()) : Vector3(0.0f);
        // The mount lies the rest length above the wheel's centre: a centre at height 0.35 with a
        // rest of 0.3 is mounted at 0.65.
        v->add_wheel(
            {centre + Vector3(0.0f, suspension_rest, 0.0f), w.radius, suspension_rest, w.front});
    }
    vehicle_ = v;
}

void VehicleController::on_enable() {
    // A car shown again starts from rest where it is put.
    if (Rigidbody* b = body_.get()) {
        b->set_velocity(Vector3(0.0f));
        b->set_angular_velocity(Vector3(0.0f));
    }
    // Stored controls last until the next drive call, so without this a car shown again would
    // carry on with its old throttle.
    throttle_ = steer_input_ = steer_ = 0.0f;
    hand_brake_ = false;
}

void VehicleController::drive(float throttle, float steer, bool hand_brake) {
    // std::clamp lets NaN through, so it is turned into 0 first.
    throttle_ = std::clamp(std::isnan(throttle) ? 0.0f : throttle, -1.0f, 1.0f);
    steer_input_ = std::clamp(std::isnan(steer) ? 0.0f : steer, -1.0f, 1.0f);
    hand_brake_ = hand_brake;
}

float VehicleController::speed_kmh() const {
    const RaycastVehicle* v = vehicle_.get();
    return v ? v->forward_speed_kmh() : 0.0f;
}

bool VehicleController::against_motion(float speed) const {
    // Pressing against the motion brakes; from (almost) standing it drives that way.
    return (throttle_ < 0.0f && speed > 2.0f) || (throttle_ > 0.0f && speed < -2.0f);
}

// The hand brake counts as full braking whatever the pedal does; otherwise a throttle of -0.6 at
// 50 km/h gives 0.6.
float VehicleController::braking() const {
    const float pedal = against_motion(speed_kmh()) ? std::abs(throttle_) : 0.0f;
    return hand_brake_ ? 1.0f : pedal;
}

void VehicleController::fixed_update() {
    RaycastVehicle* v = vehicle_.get();
    if (!v)
        return;
    if (takeInput) {
        const Input& in = Input::current();
        drive(in.get_axis("Vertical"), in.get_axis("Horizontal"), in.get_button("Jump"));
    }
    const float dt = Time::fixed_delta_time();
    const float speed = speed_kmh();
    // The floor of 1 keeps a top speed of zero from dividing by zero.
    const float pace = std::clamp(std::abs(speed) / std::max(top_speed_kmh, 1.0f), 0.0f, 1.0f);
    // With the defaults, 60 km/h is a pace of 0.5, so the factor is 0.675 and the wheels reach
    // 21.6 degrees; at top speed they reach 11.2.
    const float reach = max_steer * lerp(1.0f, steer_at_top_speed, pace);
    steer_ = move_towards(steer_, steer_input_ * reach, steer_speed * dt);

    const bool against = against_motion(speed);
    // Reverse is limited to 40% of the top speed, 48 km/h by default. Reaching a limit only cuts
    // the engine force; it applies no brake.
    const float limit = throttle_ >= 0.0f ? top_speed_kmh : top_speed_kmh * 0.4f;
    const bool at_limit = std::abs(speed) >= limit;
    // The total is shared over the wheels: 6000 at full throttle gives 1500 on each of four.
    const float force =
        against || at_limit ? 0.0f : throttle_ * engine_force / static_cast<float>(wheels.size());
    // Off the throttle the car rolls out slowly.
    const float brake = against             ? std::abs(throttle_) * brake_force / 4.0f
                        : throttle_ == 0.0f ? 0.03f * brake_force / 4.0f
                                            : 0.0f;
    for (int i = 0; i < v->wheel_count(); ++i) {
        const bool front = v->wheel_settings(i).front;
        v->set_engine_force(i, force);
        // The hand brake adds to the pedal's brake on the wheels not marked front, by default 6000
        // / 2 = 3000 each.
        v->set_brake(i, brake + (hand_brake_ && !front ? hand_brake_force / 2.0f : 0.0f));
        v->set_steering(i, front ? steer_ : 0.0f);
    }
}

void VehicleController::late_update() {
    const RaycastVehicle* v = vehicle_.get();
    if (!v)
        return;
    // Bounded by both lists, so an index is never used past the end of either.
    for (int i = 0; i < v->wheel_count() && i < static_cast<int>(wheels.size()); ++i)
        if (Transform* visual = wheels[static_cast<std::size_t>(i)].visual.get())
            visual->set_position_and_rotation(v->wheel_position(i), v->wheel_rotation(i));
}

}  // namespace eng
