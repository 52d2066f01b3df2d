#pragma once
// The car controller package: drives the RaycastVehicle on its object from the virtual axes
// ("Vertical" throttle and reverse, "Horizontal" steering, the "Jump" button the hand brake) and
// turns the wheel objects with the wheels. Throttle against the motion brakes first; the engine
// stops pushing at the top speed; the steering eases towards the stick and narrows with speed.
// The vehicle's wheels are added from `wheels` when the controller is first enabled.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics.hpp"

namespace eng {

class RaycastVehicle;
class Rigidbody;

class VehicleController : public Behaviour {
    ENG_COMPONENT(VehicleController)
    static void describe(ClassDescriber& d);

    struct Wheel {
        Ref<Transform> visual;  // turned and placed with the wheel
        float radius = 0.35f;
        bool front = false;  // steered
    };
    std::vector<Wheel> wheels;
    float suspension_rest = 0.3f;
    float top_speed_kmh = 120.0f;
    float engine_force = 6000.0f;  // newtons over all wheels at full throttle
    float brake_force = 9000.0f;
    float hand_brake_force = 6000.0f;  // on the rear wheels
    float max_steer = 32.0f;           // degrees at a standstill
    float steer_at_top_speed = 0.35f;  // of max_steer
    float steer_speed = 150.0f;        // degrees per second
    float grip = 2.0f;
    LayerMask ground_mask = all_layers;
    bool takeInput = true;

    void awake() override;
    void on_enable() override;
    void fixed_update() override;
    void late_update() override;

    // Zero to one, -1 to 1, and the hand brake, as a player's controls give them.
    void drive(float throttle, float steer, bool hand_brake);
    float speed_kmh() const;
    float steering() const { return steer_; }
    // How hard the brakes hold now, 0..1: the throttle pressed against the motion, or the hand
    // brake.
    float braking() const;

  private:
    bool against_motion(float speed) const;

    Ref<RaycastVehicle> vehicle_;
    Ref<Rigidbody> body_;
    float throttle_ = 0.0f;
    float steer_input_ = 0.0f;
    bool hand_brake_ = false;
    float steer_ = 0.0f;
};

}  // namespace eng
