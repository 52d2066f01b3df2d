/*
 * Puts a car body on ray-cast wheels through a Bullet vehicle that the physics world calls back at
 * each of its steps. Enabling the component builds that vehicle from the stored wheel settings,
 * and add_wheel hands out the index by which both the settings and the Bullet wheels are
 * addressed. The setters write forces and angles into Bullet's wheel data, where they stay until
 * changed. A step copies the tuning in, casts the rays, pushes the body and refreshes the wheel
 * transforms. The getters read what the last step left, or a neutral value while there is no
 * vehicle.
 */
#include "engine/physics/raycast_vehicle.hpp"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/bullet_bridge.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

constexpr float degrees_per_radian = 57.29578f;

// Where the ray from `from` to `to` enters a box object, as a fraction of the way and the face's
// normal. Bullet's ray against a convex shape is off by up to its margin on large boxes (a ground
// slab) and now and then misses one, which would make the suspension shudder.
bool enter_box(const btCollisionObject& o, const btVector3& from, const btVector3& to,
               btScalar& fraction, btVector3& normal) {
    // The cast is unchecked, so the caller must have tested that the shape is a box.
    const auto* box = static_cast<const btBoxShape*>(o.getCollisionShape());
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btTransform inv = o.getWorldTransform().inverse();
    // In the box's own frame its faces are axis-aligned. The transform is rigid, so a fraction
    // found here is equally valid along the world ray.
    const btVector3 a = inv * from, d = inv * to - a;
    // The ray is inside the box from the latest entry to the earliest exit over the three axes.
    // With a half height of 0.5 and a ray from y = 1 down to y = 0, the y faces are crossed at 0.5
    // and 1.5, giving enter 0.5 and leave 1. Starting at 0 and 1 rejects boxes behind the start or
    // past the end.
    btScalar enter = 0.0f, leave = 1.0f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces never crosses them: it misses if it runs outside them,
        // otherwise this axis sets no limit. This also avoids dividing by almost zero.
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(a[i]) > half[i])
                return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    if (axis < 0)
        return false;  // starts inside
    btVector3 n(0, 0, 0);
    // The entered face looks against the ray, so a downward ray gets the upward normal.
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    fraction = enter;
    normal = o.getWorldTransform().getBasis() * n;
    return true;
}

// The nearest solid collider of the ground mask under a wheel, never the car's own body. The
// broadphase names the candidates; boxes are entered exactly, other shapes by Bullet's ray.
class GroundRays final : public btVehicleRaycaster {
  public:
    // The mask is held by reference to the component's ground_mask, so a change there applies from
    // the next ray.
    GroundRays(btDiscreteDynamicsWorld& world, const btRigidBody& chassis, const LayerMask& mask)
        : world_(world), chassis_(chassis), mask_(mask) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Candidates final : btBroadphaseRayCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                found.push_back(proxy);
                return true;
            }
            // These are hits on bounding volumes only, so each one still needs the precise test
            // below.
            std::vector<const btBroadphaseProxy*> found;
        } candidates;
        btVector3 dir = (to - from).normalized();
        // The broadphase's box test reads the inverse direction, its signs and the ray length from
        // the callback, so they must be filled in before rayTest. The large number stands in for
        // the inverse of a zero component.
        for (int i = 0; i < 3; ++i) {
            candidates.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            candidates.m_signs[i] = candidates.m_rayDirectionInverse[i] < 0.0f;
        }
        candidates.m_lambda_max = dir.dot(to - from);
        world_.getBroadphase()->rayTest(from, to, candidates);

        const btCollisionObject* best = nullptr;
        // Starting at 1 with a strict comparison below means a hit exactly at the ray's end does
        // not count, and of two equal hits the first one found wins.
        btScalar best_fraction = 1.0f;
        btVector3 best_normal(0, 1, 0);
        for (const btBroadphaseProxy* proxy : candidates.found) {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Skips the car itself, layers outside the mask, and objects without contact response
            // such as triggers, which must not carry a wheel.
            if (o == &chassis_ ||
                !(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_) ||
                (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
                continue;
            btScalar fraction = 1.0f;
            btVector3 normal;
            if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                if (!enter_box(*o, from, to, fraction, normal))
                    continue;
            } else {
                // A fresh callback per object keeps its fraction independent, so it can be
                // compared with the box results.
                btCollisionWorld::ClosestRayResultCallback one(from, to);
                btTransform a(btQuaternion::getIdentity(), from),
                    b(btQuaternion::getIdentity(), to);
                btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o),
                                                o->getCollisionShape(), o->getWorldTransform(),
                                                one);
                if (!one.hasHit())
                    continue;
                fraction = one.m_closestHitFraction;
                normal = one.m_hitNormalWorld.normalized();
            }
            if (fraction < best_fraction) {
                best = o;
                best_fraction = fraction;
                best_normal = normal;
            }
        }
        if (!best)
            return nullptr;
        result.m_hitPointInWorld = from.lerp(to, best_fraction);
        result.m_hitNormalInWorld = best_normal;
        // Bullet gets the suspension length from this. With a rest length of 0.3 and a radius of
        // 0.35 the ray is 0.65 long, so a fraction of 0.8 is 0.52 to the ground and leaves 0.17 of
        // suspension.
        result.m_distFraction = best_fraction;
        // The vehicle only tests the answer for null: it treats all ground as fixed.
        return const_cast<btCollisionObject*>(best);
    }

  private:
    btDiscreteDynamicsWorld& world_;
    const btRigidBody& chassis_;
    const LayerMask& mask_;
};

}  // namespace

// The Bullet vehicle and the action through which the world steps it; stepped only while the
// body is in the same world.
struct RaycastVehicle::Impl final : btActionInterface {
    Impl(RaycastVehicle& owner, PhysicsWorld::Impl& w, Rigidbody& body)
        : vehicle_owner(owner),
          world(w),
          rigidbody(&body),
          rays(w.world, PhysicsAccess::state(body).body, owner.ground_mask),
          vehicle(btRaycastVehicle::btVehicleTuning(), &PhysicsAccess::state(body).body, &rays) {
        vehicle.setCoordinateSystem(0, 1, 2);
        world.world.addAction(this);
    }
    // The world keeps a bare pointer to this action, so it must be taken out before the memory
    // goes, and the world must still exist at that point.
    ~Impl() override { world.world.removeAction(this); }

    // The Bullet vehicle holds a raw pointer to the body, so this check has to pass before
    // anything touches it: the Rigidbody may be gone or no longer be in this world.
    bool stepping() const {
        Rigidbody* r = rigidbody.get();
        return r && PhysicsAccess::state(*r).world == &world;
    }

    void updateAction(btCollisionWorld* w, btScalar dt) override {
        if (!stepping())
            return;
        apply_tuning();
        bool driven = false;
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            const btWheelInfo& info = vehicle.getWheelInfo(i);
            driven = driven || info.m_engineForce != 0.0f || info.m_brake != 0.0f ||
                     info.m_steering != 0.0f;
        }
        btRigidBody& body = PhysicsAccess::state(*rigidbody).body;
        // A sleeping body would ignore its wheels, so any engine force, brake or steering angle
        // wakes it, and holding one keeps it awake.
        if (driven)
            body.activate();
        // While the body sleeps, the wheels keep their last transforms and contact flags.
        if (!body.isActive())
            return;
        vehicle.updateAction(w, dt);
        // Place the wheels on this step's suspension and body, not the last one's.
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            btWheelInfo::RaycastInfo& ray = vehicle.getWheelInfo(i).m_raycastInfo;
            const bool contact = ray.m_isInContact;
            // Bullet clears the contact flag when it recomputes a wheel's transform, so it is
            // saved and put back; otherwise grounded() would report false after every step.
            vehicle.updateWheelTransform(i, false);
            ray.m_isInContact = contact;
        }
    }
    void debugDraw(btIDebugDraw*) override {}

    // Runs at each step, so edits to the tuning and to the body's mass take effect without
    // rebuilding the vehicle. For 1000 kg the load is 9810 N and the force limit per wheel 39240
    // N.
    void apply_tuning() {
        const VehicleTuning& t = vehicle_owner.tuning;
        const float load = PhysicsAccess::state(*rigidbody).body.getMass() * 9.81f;
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            btWheelInfo& w = vehicle.getWheelInfo(i);
            w.m_suspensionStiffness = t.suspension_stiffness;
            w.m_wheelsDampingCompression = t.damping_compression;
            w.m_wheelsDampingRelaxation = t.damping_relaxation;
            // Bullet wants centimetres here: 0.3 m becomes 30.
            w.m_maxSuspensionTravelCm = t.max_travel * 100.0f;
            w.m_frictionSlip = t.grip;
            w.m_rollInfluence = t.roll_influence;
            // Room for a hard landing on one wheel.
            w.m_maxSuspensionForce = 4.0f * load;
        }
    }

    void add(const WheelSettings& s) {
        // Default tuning is enough here because apply_tuning overwrites it before the vehicle is
        // first stepped; mount, rest length and radius are fixed from now on.
        btRaycastVehicle::btVehicleTuning tune;
        // The axle points left so that up x axle is forward (+z).
        vehicle.addWheel(to_bt(s.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), s.rest_length,
                         s.radius, tune, s.front);
    }

    RaycastVehicle& vehicle_owner;
    PhysicsWorld::Impl& world;
    Ref<Rigidbody> rigidbody;
    // Must stay declared before the vehicle, which is constructed with its address and calls it in
    // each step.
    GroundRays rays;
    btRaycastVehicle vehicle;
};

void RaycastVehicle::describe(ClassDescriber& d) {
    d.field("ground_mask", &RaycastVehicle::ground_mask);
    d.readonly("forward_speed_kmh", &RaycastVehicle::forward_speed_kmh);
}

RaycastVehicle::RaycastVehicle() = default;
RaycastVehicle::~RaycastVehicle() = default;

// The settings are stored even without a vehicle, so that on_enable can replay them in the same
// order and the returned index fits both lists.
int RaycastVehicle::add_wheel(const WheelSettings& wheel) {
    wheels_.push_back(wheel);
    if (impl_)
        impl_->add(wheel);
    return wheel_count() - 1;
}

// An index out of range, negative ones included, throws std::out_of_range. Adding a wheel may
// invalidate the returned reference.
const WheelSettings& RaycastVehicle::wheel_settings(int wheel) const {
    return wheels_.at(static_cast<std::size_t>(wheel));
}

// Enabling again keeps the existing vehicle with its forces and steering. Without a Rigidbody
// nothing is built, and the next enable tries again.
void RaycastVehicle::on_enable() {
    if (impl_)
        return;
    auto* body = game_object().get_component<Rigidbody>();
    if (!body) {
        log::errorf("RaycastVehicle on '{}': needs a Rigidbody on its object",
                    game_object().name());
        return;
    }
    impl_ = std::make_unique<Impl>(*this, current_physics(), *body);
    for (const WheelSettings& w : wheels_)
        impl_->add(w);
}

void RaycastVehicle::on_destroy() {
    impl_.reset();
}

namespace {
// Guards the setters and getters, because Bullet checks wheel indices by assertion at most.
bool valid(const std::unique_ptr<RaycastVehicle::Impl>& impl, int wheel) {
    return impl && wheel >= 0 && wheel < impl->vehicle.getNumWheels();
}
}  // namespace

// Dropped without a message if there is no vehicle yet, so forces set before enabling are lost.
void RaycastVehicle::set_engine_force(int wheel, float newtons) {
    if (valid(impl_, wheel))
        impl_->vehicle.applyEngineForce(newtons, wheel);
}

// Force times step length gives the impulse: 1000 N over a 0.02 s step is 20 newton seconds.
void RaycastVehicle::set_brake(int wheel, float newtons) {
    // Bullet's brake is the most impulse the wheel's rolling friction gives in one step.
    if (valid(impl_, wheel))
        impl_->vehicle.setBrake(newtons * static_cast<float>(TimeState::fixed_delta), wheel);
}

void RaycastVehicle::set_steering(int wheel, float degrees) {
    if (valid(impl_, wheel))
        impl_->vehicle.setSteeringValue(degrees / degrees_per_radian, wheel);
}

float RaycastVehicle::steering(int wheel) const {
    return valid(impl_, wheel) ? impl_->vehicle.getSteeringValue(wheel) * degrees_per_radian : 0.0f;
}

// Read from the body's present velocity, not from the vehicle's last step. Column 2 is the body's
// z axis, and 10 m/s along it gives 36.
float RaycastVehicle::forward_speed_kmh() const {
    if (!impl_ || !impl_->stepping())
        return 0.0f;
    const btRigidBody& body = PhysicsAccess::state(*impl_->rigidbody).body;
    const btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
    return 3.6f * body.getLinearVelocity().dot(forward);
}

bool RaycastVehicle::grounded(int wheel) const {
    return valid(impl_, wheel) && impl_->vehicle.getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

// Falls back to the object's own position when the index or the vehicle is missing.
Vector3 RaycastVehicle::wheel_position(int wheel) const {
    if (!valid(impl_, wheel))
        return transform().position();
    return from_bt(impl_->vehicle.getWheelInfo(wheel).m_worldTransform.getOrigin());
}

Quaternion RaycastVehicle::wheel_rotation(int wheel) const {
    if (!valid(impl_, wheel))
        return transform().rotation();
    return from_bt(impl_->vehicle.getWheelInfo(wheel).m_worldTransform.getRotation());
}

// The angle adds up over the steps without wrapping, so it can go beyond a full turn.
float RaycastVehicle::wheel_spin_degrees(int wheel) const {
    return valid(impl_, wheel) ? impl_->vehicle.getWheelInfo(wheel).m_rotation * degrees_per_radian
                               : 0.0f;
}

}  // namespace eng
