#pragma once
// A car's wheels over the Rigidbody on its object, as Bullet's raycast vehicle: each wheel is a
// ray down from its suspension mount; where the ray meets a collider of `ground_mask` the
// suspension spring holds the body up, and the wheel's engine force, brake and side grip act at
// the contact. Wheels are added before the component is first enabled; settings may change at
// any time. Steering is in degrees about the body's up axis, positive to the right.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics/physics.hpp"

namespace eng {

class Rigidbody;

struct WheelSettings {
    Vector3 mount{0.0f};  // suspension top in the body's frame
    float radius = 0.35f;
    float rest_length = 0.3f;  // of the suspension
    bool front = false;
};

struct VehicleTuning {
    float suspension_stiffness = 40.0f;  // per kilogram of the body
    float damping_compression = 5.0f;
    float damping_relaxation = 7.0f;
    float max_travel = 0.3f;  // metres the suspension may compress
    float grip = 2.0f;        // side friction per unit of load
    float roll_influence = 0.1f;
};

class RaycastVehicle final : public Component {
    ENG_COMPONENT(RaycastVehicle)
    static void describe(ClassDescriber& d);
    RaycastVehicle();
    ~RaycastVehicle() override;

    LayerMask ground_mask = all_layers;
    VehicleTuning tuning;

    int add_wheel(const WheelSettings& wheel);
    int wheel_count() const { return static_cast<int>(wheels_.size()); }
    const WheelSettings& wheel_settings(int wheel) const;

    void set_engine_force(int wheel, float newtons);
    void set_brake(int wheel, float newtons);
    void set_steering(int wheel, float degrees);
    float steering(int wheel) const;

    // Along the body's forward axis; negative when reversing. Kilometres per hour.
    float forward_speed_kmh() const;
    // Whether the wheel's ray found ground in the last step.
    bool grounded(int wheel) const;
    // The wheel's centre and turn (steering and rolling) in the world after the last step.
    Vector3 wheel_position(int wheel) const;
    Quaternion wheel_rotation(int wheel) const;
    float wheel_spin_degrees(int wheel) const;

    void on_enable() override;
    void on_destroy() override;

    struct Impl;

  private:
    std::vector<WheelSettings> wheels_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
