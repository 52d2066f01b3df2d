/*
 * Keeps a body's settings on the engine side and carries them into the Bullet body held in state_.
 * Setters for drag, gravity and constraints store the value and call apply_settings, which
 * rewrites the whole set; mass and kinematic changes ask the world to rebuild the body instead.
 * Forces of every kind funnel through apply, while velocities live only in Bullet. A null
 * state_->world means the body is in no world, and many methods branch on it.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_bridge.hpp"

namespace eng {
namespace {

// Drag d takes e^-d of the velocity away per second; Bullet's damping is the fraction lost per
// second.
float damping_of(float drag) {
    // Drag 0.05 gives 1 - e^-0.05, about 0.049, and drag 1 gives about 0.632, so large drags
    // approach 1 without passing it.
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

// The y and z flags must be the next two bits above x_bit: 2, 4, 8 for position and 16, 32, 64 for
// rotation. With constraints 10 and x_bit 2, x and z are frozen and the result is (0, 1, 0).
btVector3 factors(std::uint32_t constraints, std::uint32_t x_bit) {
    auto keep = [&](std::uint32_t bit) { return (constraints & bit) ? 0.0f : 1.0f; };
    return {keep(x_bit), keep(x_bit << 1), keep(x_bit << 2)};
}

}  // namespace

// Values set by name go through the ordinary setters, so they get the same clamping, masking and
// rebuilds.
void Rigidbody::describe(ClassDescriber& d) {
    d.property("mass", &Rigidbody::mass, &Rigidbody::set_mass);
    d.property("drag", &Rigidbody::drag, &Rigidbody::set_drag);
    d.property("angularDrag", &Rigidbody::angular_drag, &Rigidbody::set_angular_drag);
    d.property("useGravity", &Rigidbody::use_gravity, &Rigidbody::set_use_gravity);
    d.property("isKinematic", &Rigidbody::is_kinematic, &Rigidbody::set_kinematic);
    d.property("constraints", &Rigidbody::constraints, &Rigidbody::set_constraints);
    d.property("velocity", &Rigidbody::velocity, &Rigidbody::set_velocity);
    d.property("angularVelocity", &Rigidbody::angular_velocity, &Rigidbody::set_angular_velocity);
    d.readonly("isSleeping", &Rigidbody::is_sleeping);
    d.op("Sleep", &Rigidbody::sleep);
    d.op("WakeUp", &Rigidbody::wake_up);
}

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>(*this)) {}

// Runs before state_ is freed, so the world lets go of the Bullet body while it still exists.
Rigidbody::~Rigidbody() {
    if (state_->world)
        state_->world->remove_body(*this);
}

void Rigidbody::on_enable() {
    current_physics().add_body(*this);
}

// Leaves the world recorded in state_, not whichever one current_physics() returns by now.
void Rigidbody::on_disable() {
    if (state_->world)
        state_->world->remove_body(*this);
}

void Rigidbody::apply_settings() {
    btRigidBody& b = state_->body;
    // The kinematic bit is cleared first, so both branches start from the same flags.
    int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic_) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet gives a body of zero mass an inverse mass of zero, so forces and contacts cannot
        // move it.
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // Without child shapes there is nothing to derive inertia from, so a solid ball of radius
        // 0.5 stands in: 2/5 * 0.25 = 0.1 per kilogram, or 0.2 on each axis for mass 2.
        if (state_->shape->getNumChildShapes() > 0) {
            state_->shape->calculateLocalInertia(mass_, inertia);
        } else {
            inertia.setValue(0.1f, 0.1f, 0.1f);
            inertia *= mass_;  // a half-metre ball of this mass
        }
        b.setMassProps(mass_, inertia);
        // A body that was kinematic would otherwise never fall asleep again. The forced call is
        // needed because setActivationState ignores changes out of DISABLE_DEACTIVATION.
        if (b.getActivationState() == DISABLE_DEACTIVATION)
            b.forceActivationState(ACTIVE_TAG);
    }
    b.updateInertiaTensor();
    b.setLinearFactor(factors(constraints_, freeze_position_x));
    b.setAngularFactor(factors(constraints_, freeze_rotation_x));
    b.setDamping(damping_of(drag_), damping_of(angular_drag_));
    Vector3 g = state_->world ? state_->world->gravity : Vector3(0.0f, -9.81f, 0.0f);
    // The flag keeps Bullet's world from putting its own gravity back on a body that has opted
    // out.
    b.setFlags(use_gravity_ ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(use_gravity_ ? to_bt(g) : btVector3(0, 0, 0));
}

void Rigidbody::set_mass(float kg) {
    // The floor matters because Bullet treats mass 0 as a static body.
    mass_ = std::max(kg, 0.001f);
    if (state_->world)
        state_->world->rebuild_body(*state_);
}

void Rigidbody::set_kinematic(bool on) {
    if (kinematic_ == on)
        return;
    kinematic_ = on;
    if (state_->world)
        state_->world->rebuild_body(*state_);
}

void Rigidbody::set_drag(float d) {
    drag_ = std::max(d, 0.0f);
    apply_settings();
}

void Rigidbody::set_angular_drag(float d) {
    angular_drag_ = std::max(d, 0.0f);
    apply_settings();
}

void Rigidbody::set_use_gravity(bool on) {
    use_gravity_ = on;
    apply_settings();
}

void Rigidbody::set_constraints(std::uint32_t c) {
    // Bits outside the six axis flags are dropped.
    constraints_ = c & freeze_all;
    apply_settings();
}

Vector3 Rigidbody::velocity() const {
    return from_bt(state_->body.getLinearVelocity());
}

void Rigidbody::set_velocity(const Vector3& v) {
    // Bullet's factors filter forces but not a velocity set directly, so frozen axes are zeroed
    // here: with y frozen, (3, 5, 0) becomes (3, 0, 0).
    state_->body.setLinearVelocity(to_bt(v) * state_->body.getLinearFactor());
    state_->body.activate(true);
}

Vector3 Rigidbody::angular_velocity() const {
    return from_bt(state_->body.getAngularVelocity());
}

void Rigidbody::set_angular_velocity(const Vector3& w) {
    state_->body.setAngularVelocity(to_bt(w) * state_->body.getAngularFactor());
    state_->body.activate(true);
}

Vector3 Rigidbody::position() const {
    if (!state_->world)
        return transform().position();
    return from_bt(state_->body.getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!state_->world)
        return transform().rotation();
    return from_bt(state_->body.getWorldTransform().getRotation());
}

// Bullet divides by mass itself, so the two mass-independent modes multiply by it first: a
// velocity_change of 3 on mass 2 becomes an impulse of 6 and changes the speed by 3. Impulses
// alter the velocity immediately, while forces accumulate until the step integrates them.
void Rigidbody::apply(const Vector3& f, const Vector3* at, ForceMode mode) {
    if (kinematic_ || !state_->world)
        return;
    btRigidBody& b = state_->body;
    btVector3 v = to_bt(f);
    if (mode == ForceMode::acceleration || mode == ForceMode::velocity_change)
        v *= mass_;
    bool at_once = mode == ForceMode::impulse || mode == ForceMode::velocity_change;
    if (at) {
        // Bullet expects the point as an offset from the centre of mass, in world axes.
        btVector3 arm = to_bt(*at) - b.getCenterOfMassPosition();
        at_once ? b.applyImpulse(v, arm) : b.applyForce(v, arm);
    } else {
        at_once ? b.applyCentralImpulse(v) : b.applyCentralForce(v);
    }
    b.activate(true);
}

void Rigidbody::add_force(const Vector3& f, ForceMode mode) {
    apply(f, nullptr, mode);
}

void Rigidbody::add_force_at_position(const Vector3& f, const Vector3& world_point,
                                      ForceMode mode) {
    apply(f, &world_point, mode);
}

void Rigidbody::add_explosion_force(float force, const Vector3& origin, float radius,
                                    float upwards_modifier, ForceMode mode) {
    Vector3 centre = position();
    // Measured to the nearest point of the body's bounds, so a long body reaching into the
    // blast is caught even when its centre lies outside.
    btVector3 lo, hi;
    state_->body.getAabb(lo, hi);
    // An origin inside the bounds clamps to itself, giving distance 0 and full strength.
    const Vector3 nearest = glm::clamp(origin, from_bt(lo), from_bt(hi));
    float distance = glm::length(nearest - origin);
    if (radius > 0.0f && distance > radius)
        return;
    // With radius 10 and the nearest point 4 away, the falloff is 0.6, so a force of 100 acts as
    // 60.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 dir = centre - (origin - vec_up * upwards_modifier);
    float len = glm::length(dir);
    // A centre lying on the lowered origin has no direction to normalise, so the push goes
    // straight up.
    dir = len > 1e-6f ? dir / len : vec_up;
    apply(dir * (force * falloff), nullptr, mode);
}

void Rigidbody::move_position(const Vector3& p) {
    transform().set_position(p);
}

void Rigidbody::move_rotation(const Quaternion& q) {
    transform().set_rotation(q);
}

bool Rigidbody::is_sleeping() const {
    return state_->world && !state_->body.isActive();
}

// Kinematic bodies are held in DISABLE_DEACTIVATION by apply_settings and are left that way.
void Rigidbody::sleep() {
    if (!kinematic_)
        state_->body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wake_up() {
    state_->body.activate(true);
}

}  // namespace eng
