#pragma once
// The Bullet side of the physics binding, private to engine/physics: nothing outside this folder
// includes it, so Bullet's headers stay out of the rest of the engine and the game. A later
// raycast vehicle (btRaycastVehicle) reaches the simulation through PhysicsWorld::Impl::world and
// a body through PhysicsAccess::state(rigidbody).body.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/handle.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng {

inline btVector3 to_bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 from_bt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion from_bt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kind_collider = 1, kind_body = 2 };
// Bits of a collision object's second user index.
enum ObjectFlags : int {
    flag_moving = 1,  // a body or a collider moving with one: may pair with static colliders
};

struct BodyState;

struct ColliderState {
    explicit ColliderState(Collider& c) : owner(&c) {}
    Collider* owner;
    PhysicsWorld::Impl* world = nullptr;  // set while the collider is on
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionObject> object;  // when it stands on its own in the world
    BodyState* body = nullptr;                  // when it is part of a body's shape
    BodyState* carrier = nullptr;               // the body a standing-alone collider follows
    std::uint64_t seen_version = 0;
    Vector3 built_scale{1.0f};
    int layer = 0;
};

struct BodyState {
    explicit BodyState(Rigidbody& r);
    Rigidbody* owner;
    PhysicsWorld::Impl* world = nullptr;  // set while the body is in the world
    std::unique_ptr<btCompoundShape> shape;
    btDefaultMotionState motion;
    btRigidBody body;
    std::vector<Collider*> colliders;  // the compound's children, in child order
    int id = 0;                        // colliders moving with this body carry it (user index 3)
    std::uint64_t seen_version = 0;
    Vector3 built_scale{1.0f};
    int layer = 0;
    btVector3 velocity_before_step{0, 0, 0};  // what contacts of the step report
};

struct PhysicsAccess {
    static ColliderState& state(Collider& c) { return *c.state_; }
    static ColliderState& state(const Collider& c) { return *c.state_; }
    static BodyState& state(Rigidbody& r) { return *r.state_; }
    static void apply_settings(Rigidbody& r) { r.apply_settings(); }
};

// Builds the Bullet shape of a collider at the given scale; null for an empty mesh.
std::unique_ptr<btCollisionShape> make_shape(const ColliderShape& s, const Vector3& scale,
                                             std::unique_ptr<btTriangleIndexVertexArray>& mesh);

// A touching pair of colliders, smaller handle first.
struct ContactPair {
    Handle a, b;
    bool trigger = false;
    friend bool operator==(const ContactPair&, const ContactPair&) = default;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::array<std::uint32_t, layer_count> layer_masks;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<ColliderState*> colliders;  // standing on their own
    std::vector<BodyState*> bodies;
    std::vector<ContactPair> contacts;  // touching after the last step
    int next_body_id = 1;
    // Transform::watched_changes() as of the last sync; none since means nothing to bring in.
    std::uint64_t synced_changes = ~std::uint64_t{0};

    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void add_body(Rigidbody& r);
    void remove_body(Rigidbody& r);
    // The body's shape, mass and flags changed: rebuild it and put it back.
    void rebuild_body(BodyState& b);

    // Brings the simulation up to date with transforms moved by hand and layers changed.
    void sync_transforms();
    void step(double dt);
    void refresh_filters();

    Collider* collider_of(const btCollisionObject* o, int child_index) const;

  private:
    void place(Collider& c);
    void add_standalone(ColliderState& s);
    void remove_standalone(ColliderState& s);
    void pose_standalone(ColliderState& s);
    void write_back();
    void dispatch_contacts();
    void forget_contacts(Handle h);
};

// The physics of the current world.
PhysicsWorld::Impl& current_physics();

}  // namespace eng
