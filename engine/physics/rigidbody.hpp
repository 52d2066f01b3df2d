#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace eng {

struct BodyState;
struct PhysicsAccess;

// How a force is applied: continuous (per step, scaled by mass or not) or at once.
enum class ForceMode { force = 0, impulse = 1, velocity_change = 2, acceleration = 5 };

// Axes a body may not move along or turn about (world axes), combinable.
enum RigidbodyConstraints : std::uint32_t {
    constraints_none = 0,
    freeze_position_x = 2,
    freeze_position_y = 4,
    freeze_position_z = 8,
    freeze_rotation_x = 16,
    freeze_rotation_y = 32,
    freeze_rotation_z = 64,
    freeze_position = 14,
    freeze_rotation = 112,
    freeze_all = 126,
};

// A simulated body moving its object. Its shape is made of the solid colliders on its object;
// trigger colliders and colliders of child objects move with it. Kinematic bodies are moved by
// their transform and push dynamic ones; forces on them are ignored.
class Rigidbody final : public Component {
    ENG_COMPONENT(Rigidbody)
    static void describe(ClassDescriber& d);
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float kg);  // at least a gram
    float drag() const { return drag_; }
    void set_drag(float d);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float d);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool on);
    std::uint32_t constraints() const { return constraints_; }
    void set_constraints(std::uint32_t c);

    Vector3 velocity() const;
    void set_velocity(const Vector3& v);
    Vector3 angular_velocity() const;  // radians per second
    void set_angular_velocity(const Vector3& w);
    Vector3 position() const;
    Quaternion rotation() const;

    void add_force(const Vector3& f, ForceMode mode = ForceMode::force);
    void add_force_at_position(const Vector3& f, const Vector3& world_point,
                               ForceMode mode = ForceMode::force);
    // Pushes the body away from `origin` with a strength falling linearly to zero at `radius`
    // (no fall-off when radius is 0; distance to the nearest point of the body's bounds), the
    // direction taken from a point `upwards_modifier` below
    // the origin so the body is also thrown up. Applied to the body's centre.
    void add_explosion_force(float force, const Vector3& origin, float radius,
                             float upwards_modifier = 0.0f, ForceMode mode = ForceMode::force);
    // Kinematic motion: reaches the pose in the next step, pushing what is in the way.
    void move_position(const Vector3& p);
    void move_rotation(const Quaternion& q);

    bool is_sleeping() const;
    void sleep();
    void wake_up();

    void on_enable() override;
    void on_disable() override;

  private:
    friend struct PhysicsAccess;
    void apply_settings();
    void apply(const Vector3& f, const Vector3* at, ForceMode mode);

    std::unique_ptr<BodyState> state_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    std::uint32_t constraints_ = constraints_none;
};

}  // namespace eng
