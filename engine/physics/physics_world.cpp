/*
 * Keeps a Bullet world in agreement with the scene's colliders and bodies and turns its contacts
 * into behaviour hooks. A solid non-mesh collider on the same object as an active body becomes a
 * child of that body's compound shape; other colliders get a collision object of their own, static
 * or carried by a body. A step copies moved transforms in, simulates, writes poses back, then
 * compares the touching pairs with the sorted list left by the previous step to find what began
 * and ended. Hooks run last, on handles and copied data, since they may destroy what they are told
 * about.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/bullet_bridge.hpp"
#include "engine/physics/collision.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

// Contact points farther apart than this do not count as touching.
constexpr float touch_distance = 0.01f;

bool kinematic_body(const btCollisionObject& o) {
    // Carried standalone colliders also have Bullet's kinematic flag, so the kind is tested too: a
    // trigger carried by a kinematic body can still pair with another kinematic body.
    return o.getUserIndex() == kind_body && o.isKinematicObject();
}

// Layers first (the collision matrix), then: two static colliders never pair, colliders moving
// with the same body never touch each other, and two kinematic bodies never pair: their solid
// contact is neither resolved nor reported, so a crowd of them would cost narrow-phase work
// for nothing. (A body that turns dynamic is rebuilt, so its pairs are found again.)
struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions must agree, because a custom callback replaces Bullet's own group and
        // mask test.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Bodies and carried colliders have flag_moving set; if neither side has it, both are
        // static.
        if (!((o0->getUserIndex2() | o1->getUserIndex2()) & flag_moving))
            return false;
        if (kinematic_body(*o0) && kinematic_body(*o1))
            return false;
        // Index 3 holds the id of the body an object moves with, 0 for none. A body with id 4 and
        // a trigger it carries both hold 4 and are dropped, while 4 against 0 or 5 passes.
        return o0->getUserIndex3() == 0 || o0->getUserIndex3() != o1->getUserIndex3();
    }
};

bool handle_less(Handle x, Handle y) {
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

// The order that the contact list, the set difference and the merge walk in dispatch_contacts all
// depend on. The trigger flag comes last, so a pair that turns from solid to trigger sorts as a
// new pair and gets an enter hook.
bool pair_less(const ContactPair& x, const ContactPair& y) {
    if (x.a != y.a)
        return handle_less(x.a, y.a);
    if (x.b != y.b)
        return handle_less(x.b, y.b);
    return x.trigger < y.trigger;
}

int group_of(int layer) {
    // Layer 3 gives 8. The shift is unsigned because layer 31 reaches the sign bit of an int;
    // layers must lie in 0 to 31.
    return static_cast<int>(1u << layer);
}

// A world scale read back from a rotated matrix wobbles in its last bits; only a real change of
// scale is worth rebuilding a shape for.
bool scale_changed(const Vector3& now, const Vector3& built) {
    const Vector3 d = glm::abs(now - built);
    // The tolerance is relative above a scale of 1 and absolute below it: built at 2 it is
    // 0.00002, built at 0.1 it is 0.00001, so a tiny scale does not get a tolerance too small to
    // absorb the wobble.
    const Vector3 bound = glm::max(glm::abs(built), Vector3(1.0f)) * 1e-5f;
    return d.x > bound.x || d.y > bound.y || d.z > bound.z;
}

// Chooses between compound child and standalone object. Bullet keeps the no-contact-response flag
// per collision object, not per child shape, so a trigger cannot share a body's compound.
bool part_of_body(const Collider& c) {
    return !c.is_trigger() && c.shape().kind != ColliderShape::Kind::mesh;
}

// Hooks can destroy colliders, so dispatch keeps handles and resolves them here just before use.
// The handle must have come from a Collider, as the cast is unchecked.
Collider* live_collider(Handle h) {
    auto* c = static_cast<Collider*>(Object::resolve(h));
    return c && !c->is_destroy_marked() && c->in_world() ? c : nullptr;
}

// Calls `fn` on every enabled behaviour of the collider's object and, when its body sits higher
// up, of the body's object too.
template <class Fn>
void deliver(Collider& self, const char* hook, Fn&& fn) {
    // Handles are gathered before the first call, because a hook may add or destroy behaviours and
    // so upset a list being walked or leave a pointer dangling.
    std::vector<Handle> targets;
    auto collect = [&](GameObject& obj) {
        for (Behaviour* b : obj.get_components<Behaviour>())
            targets.push_back(b->handle());
    };
    collect(self.game_object());
    // A body on the collider's own object is left out here, otherwise its behaviours would get the
    // hook twice.
    if (Rigidbody* rb = self.attached_rigidbody(); rb && &rb->game_object() != &self.game_object())
        collect(rb->game_object());
    for (Handle h : targets) {
        auto* b = static_cast<Behaviour*>(Object::resolve(h));
        if (!b || !b->is_active_and_enabled())
            continue;
        // A throwing hook is logged and the remaining behaviours still get their call.
        try {
            fn(*b);
        } catch (const std::exception& ex) {
            log::errorf("{}.{} on {} failed: {}", b->class_info().name, hook,
                        b->game_object().name(), ex.what());
        }
    }
}

// Runs fn(behaviour, other collider, side is a) for both sides of a pair, skipping a side once an
// earlier hook has switched off or destroyed either collider.
template <class Fn>
void deliver_pair(const ContactPair& p, const char* hook, Fn&& fn) {
    for (bool side_a : {true, false}) {
        Handle self_h = side_a ? p.a : p.b, other_h = side_a ? p.b : p.a;
        Collider* self = live_collider(self_h);
        if (!self || !live_collider(other_h))
            continue;
        deliver(*self, hook, [&](Behaviour& h) {
            // Tested again for each behaviour, not just once per side: the first behaviour's hook
            // may destroy a collider before the second one is called.
            Collider* other = live_collider(other_h);
            if (other && live_collider(self_h))
                fn(h, *other, side_a);
        });
    }
}

// A touching pair with the manifold it came from. The manifold belongs to Bullet and is only good
// until the world changes, so it must be read before hooks run.
struct PendingContact {
    ContactPair pair;
    const btPersistentManifold* manifold = nullptr;
    bool a_is_body0 = true;
};

// Velocity going into the step, before the solver resolved the contact.
Vector3 velocity_before(const btCollisionObject* o) {
    // Only body objects have a stored velocity; a standalone collider counts as being at rest.
    if (o->getUserIndex() != kind_body)
        return Vector3(0.0f);
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    return from_bt(PhysicsAccess::state(*rb).velocity_before_step);
}

// The Collision one side of a solid contact receives.
Collision describe_collision(const PendingContact& pc, bool for_a, Collider& self,
                             Collider& other) {
    const btPersistentManifold& m = *pc.manifold;
    // If the pair was swapped while sorting, a_is_body0 is false: side a then gives true == false,
    // so a reads as body 1, and side b gives false == false, so b reads as body 0.
    bool self_is_body0 = for_a == pc.a_is_body0;
    const btCollisionObject* self_obj = self_is_body0 ? m.getBody0() : m.getBody1();
    const btCollisionObject* other_obj = self_is_body0 ? m.getBody1() : m.getBody0();
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attached_rigidbody();
    c.game_object = &other.game_object();
    btVector3 impulse(0, 0, 0);
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        // A manifold can hold points that are still apart, and these are left out of the contacts
        // and the impulse.
        if (p.getDistance() > touch_distance)
            continue;
        // Bullet's normal points from body 1 towards body 0.
        btVector3 n = self_is_body0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
        btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        c.contacts.push_back(ContactPoint{from_bt(at), from_bt(n), p.getDistance(), &self, &other});
        // The applied impulse is a scalar along the normal, and n points towards this side, so the
        // sum is the push this side received: 3 and 2 on two upward normals add up to 5 upwards.
        // Friction is not included.
        impulse += n * p.getAppliedImpulse();
        // Linear velocities are the same for all points of the pair, so the first one is enough.
        if (c.contacts.size() == 1)
            c.relative_velocity = velocity_before(other_obj) - velocity_before(self_obj);
    }
    c.impulse = from_bt(impulse);
    return c;
}

}  // namespace

// The body is built from pointers to motion and shape, so BodyState must declare both ahead of it,
// and they must live as long as it does. The user pointer and indices are what the filter and
// collider_of read back later.
BodyState::BodyState(Rigidbody& r)
    : owner(&r),
      shape(std::make_unique<btCompoundShape>(false, 0)),
      body(btRigidBody::btRigidBodyConstructionInfo(1.0f, &motion, shape.get())) {
    body.setUserPointer(&r);
    body.setUserIndex(kind_body);
    body.setUserIndex2(flag_moving);
}

PhysicsWorld::Impl::Impl() : filter(std::make_unique<LayerFilter>()) {
    // All bits set: until the matrix is changed, each layer collides with all the others.
    layer_masks.fill(~0u);
    world.setGravity(to_bt(gravity));
    // The pair cache keeps a plain pointer, so the filter is owned by Impl and installed before
    // objects are added.
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    // Static colliders moved by hand update their bounds themselves.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components outlive the world only in odd tear-downs; leave nothing pointing here.
    for (ColliderState* s : colliders) {
        world.removeCollisionObject(s->object.get());
        // With world cleared, a later remove_collider or remove_body finds a mismatch and returns
        // early.
        s->world = nullptr;
    }
    for (BodyState* b : bodies) {
        world.removeRigidBody(&b->body);
        b->world = nullptr;
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs Impl to be a complete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixed_step(double dt) {
    impl_->step(dt);
}

std::size_t PhysicsWorld::pair_count() {
    return static_cast<std::size_t>(impl_->world.getPairCache()->getNumOverlappingPairs());
}

PhysicsWorld::Impl& current_physics() {
    return World::current().system<PhysicsWorld>().impl();
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Impl::add_collider(Collider& c) {
    ColliderState& s = PhysicsAccess::state(c);
    // Must be set before place, since rebuild_body passes over colliders whose world is not this
    // one.
    s.world = this;
    place(c);
}

void PhysicsWorld::Impl::place(Collider& c) {
    ColliderState& s = PhysicsAccess::state(c);
    Rigidbody* rb = c.game_object().get_component<Rigidbody>();
    // Only a body on the collider's own object can absorb it; one higher up carries it as a
    // standalone object. If the body is not in this world yet, the collider stands alone until
    // add_body takes it over.
    if (rb && PhysicsAccess::state(*rb).world == this && part_of_body(c)) {
        rebuild_body(PhysicsAccess::state(*rb));
        return;
    }
    add_standalone(s);
}

void PhysicsWorld::Impl::remove_collider(Collider& c) {
    ColliderState& s = PhysicsAccess::state(c);
    if (s.world != this)
        return;
    // Cleared first, so that the rebuild below does not gather this collider into the compound
    // again.
    s.world = nullptr;
    if (s.body)
        rebuild_body(*s.body);
    if (s.object)
        remove_standalone(s);
    // Released only now that neither the rebuilt compound nor a collision object points at the
    // shape.
    s.shape.reset();
    s.mesh.reset();
    // The pair is dropped silently, so no exit hook follows, and a collider added again starts its
    // contacts afresh.
    forget_contacts(c.handle());
}

void PhysicsWorld::Impl::add_standalone(ColliderState& s) {
    Collider& c = *s.owner;
    Transform& t = c.transform();
    s.built_scale = t.lossy_scale();
    // The scale is baked into the shape, so built_scale is kept to notice when it must be made
    // anew.
    s.shape = make_shape(c.shape(), s.built_scale, s.mesh);
    // Without a shape the collider stays registered but has no object, which is why other
    // functions test s.object before touching it.
    if (!s.shape)
        return;
    Rigidbody* rb = c.attached_rigidbody();
    BodyState* carrier = rb ? &PhysicsAccess::state(*rb) : nullptr;
    // A body that is not in this world cannot carry anything, so the collider is treated as
    // static.
    if (carrier && carrier->world != this)
        carrier = nullptr;
    s.carrier = carrier;
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&c);
    o.setUserIndex(kind_collider);
    o.setUserIndex2(carrier ? flag_moving : 0);
    o.setUserIndex3(carrier ? carrier->id : 0);
    int flags =
        carrier ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.is_trigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Bullet skips the narrow phase when neither object of a pair is active. A carried collider
    // therefore stays awake and keeps being tested, while a static one does not keep the pair of a
    // sleeping body busy.
    o.forceActivationState(carrier ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Posed before it is added, because Bullet computes the bounds from the current transform on
    // insertion.
    pose_standalone(s);
    s.layer = c.game_object().layer();
    world.addCollisionObject(&o, group_of(s.layer), static_cast<int>(layer_masks[s.layer]));
    // Appending matters: sync_transforms relies on a re-added collider landing at the end of the
    // list.
    colliders.push_back(&s);
    t.watch();
}

void PhysicsWorld::Impl::remove_standalone(ColliderState& s) {
    world.removeCollisionObject(s.object.get());
    s.object.reset();
    s.carrier = nullptr;
    // Undoes the list entry, and the line below the watch, made in add_standalone; the two
    // functions must stay paired. The shape itself is kept.
    std::erase(colliders, &s);
    s.owner->transform().unwatch();
}

void PhysicsWorld::Impl::pose_standalone(ColliderState& s) {
    Transform& t = s.owner->transform();
    Vector3 center = s.owner->shape().center * s.built_scale;
    Quaternion q = t.rotation();
    // The centre is scaled, then rotated, then offset: a centre of (1, 0, 0) at scale 2, turned 90
    // degrees about y, lands at (0, 0, -2) from the object's position.
    btTransform pose(to_bt(q), to_bt(t.position() + q * center));
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    s.seen_version = t.version();
}

void PhysicsWorld::Impl::add_body(Rigidbody& r) {
    BodyState& b = PhysicsAccess::state(r);
    // Set before anything below, because add_standalone accepts a carrier, and rebuild_body
    // gathers colliders, only when the body's world matches.
    b.world = this;
    // The id survives removal, so a body that is added again keeps the one it had.
    if (b.id == 0)
        b.id = next_body_id++;
    b.body.setUserIndex3(b.id);
    bodies.push_back(&b);
    Transform& t = r.transform();
    t.watch();
    // All three poses start equal. Bullet derives a kinematic body's velocity from the gap between
    // its interpolation pose and its new pose, so a stale one would count as a sudden motion.
    btTransform pose(to_bt(t.rotation()), to_bt(t.position()));
    b.body.setWorldTransform(pose);
    b.body.setInterpolationWorldTransform(pose);
    b.motion.setWorldTransform(pose);
    b.seen_version = t.version();
    // Colliders at and below the body now move with it.
    for (Collider* c : r.game_object().get_components_in_children<Collider>()) {
        ColliderState& s = PhysicsAccess::state(*c);
        if (s.world == this && s.object) {
            remove_standalone(s);
            // Triggers, meshes and colliders on child objects are added again to pick up this body
            // as carrier. Solid ones on the body's own object are left out, as rebuild_body takes
            // them into the compound.
            if (!part_of_body(*c) || &c->game_object() != &r.game_object())
                add_standalone(s);
        }
    }
    rebuild_body(b);
}

void PhysicsWorld::Impl::remove_body(Rigidbody& r) {
    BodyState& b = PhysicsAccess::state(r);
    if (b.world != this)
        return;
    world.removeRigidBody(&b.body);
    // Cleared before the colliders are added again, so that add_standalone no longer accepts this
    // body as their carrier.
    b.world = nullptr;
    std::erase(bodies, &b);
    r.transform().unwatch();
    std::vector<Collider*> parts;
    parts.swap(b.colliders);
    // The old compound holds plain pointers to its child shapes, and add_standalone replaces those
    // shapes, so the compound goes first.
    b.shape = std::make_unique<btCompoundShape>(false, 0);
    b.body.setCollisionShape(b.shape.get());
    for (Collider* c : parts)
        PhysicsAccess::state(*c).body = nullptr;
    // What moved with the body stands on its own again.
    for (Collider* c : r.game_object().get_components_in_children<Collider>(true)) {
        ColliderState& s = PhysicsAccess::state(*c);
        // A collider with a body here is part of another body's compound and stays there.
        if (s.world != this || s.body)
            continue;
        if (s.object)
            remove_standalone(s);
        add_standalone(s);
    }
}

void PhysicsWorld::Impl::rebuild_body(BodyState& b) {
    Rigidbody& r = *b.owner;
    bool in_world = b.world == this;
    // Taken out and added again at the end, so the broadphase looks for its pairs anew with the
    // new shape, flags and layer.
    if (in_world && b.body.isInWorld())
        world.removeRigidBody(&b.body);
    // Membership is worked out from scratch, so a collider that was removed or became a trigger
    // simply is not gathered again. Outside a world the body ends up with an empty compound.
    for (Collider* c : b.colliders)
        PhysicsAccess::state(*c).body = nullptr;
    b.colliders.clear();
    auto shape = std::make_unique<btCompoundShape>(false, 0);
    b.built_scale = r.transform().lossy_scale();
    if (in_world) {
        for (Collider* c : r.game_object().get_components<Collider>()) {
            ColliderState& s = PhysicsAccess::state(*c);
            if (s.world != this || !part_of_body(*c))
                continue;
            if (s.object)
                remove_standalone(s);
            s.built_scale = b.built_scale;
            s.shape = make_shape(c->shape(), s.built_scale, s.mesh);
            btTransform local(btQuaternion::getIdentity(),
                              to_bt(c->shape().center * s.built_scale));
            shape->addChildShape(local, s.shape.get());
            s.body = &b;
            // A collider's position in this list equals its child index in the compound, which
            // collider_of uses to turn a contact back into a collider. Both must be appended
            // together.
            b.colliders.push_back(c);
        }
    }
    // The body gets the new compound before the assignment below frees the old one.
    b.body.setCollisionShape(shape.get());
    b.shape = std::move(shape);
    PhysicsAccess::apply_settings(r);
    if (in_world) {
        b.layer = r.game_object().layer();
        world.addRigidBody(&b.body, group_of(b.layer), static_cast<int>(layer_masks[b.layer]));
    }
}

// Changing a proxy's group and mask does not touch pairs already cached, so each proxy is
// refreshed to have them found again. Layers are read from the stored states, which the caller
// must update first.
void PhysicsWorld::Impl::refresh_filters() {
    auto refilter = [&](btCollisionObject& o, int layer) {
        btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        proxy->m_collisionFilterGroup = group_of(layer);
        proxy->m_collisionFilterMask = static_cast<int>(layer_masks[layer]);
        world.refreshBroadphaseProxy(&o);
    };
    for (ColliderState* s : colliders)
        refilter(*s->object, s->layer);
    for (BodyState* b : bodies)
        refilter(b->body, b->layer);
}

Collider* PhysicsWorld::Impl::collider_of(const btCollisionObject* o, int child_index) const {
    if (o->getUserIndex() == kind_collider)
        return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kind_body)
        return nullptr;
    const BodyState& b = PhysicsAccess::state(*static_cast<Rigidbody*>(o->getUserPointer()));
    if (b.colliders.empty())
        return nullptr;
    // Bullet reports -1 when it has no child index. With three colliders, 2 gives the third, while
    // -1 or 3 falls back to the first.
    if (child_index < 0 || child_index >= static_cast<int>(b.colliders.size()))
        child_index = 0;
    return b.colliders[static_cast<std::size_t>(child_index)];
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::Impl::sync_transforms() {
    // Queries ask for this many times a frame; mostly nothing watched moved in between.
    if (synced_changes == Transform::watched_changes())
        return;
    bool layers_changed = false;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderState& s = *colliders[i];
        Transform& t = s.owner->transform();
        layers_changed |= s.layer != s.owner->game_object().layer();
        if (t.version() == s.seen_version)
            continue;
        if (scale_changed(t.lossy_scale(), s.built_scale)) {
            remove_standalone(s);
            add_standalone(s);
            // With i at 2, the next collider has moved into slot 2 and must still be visited. At 0
            // the unsigned index wraps and the loop's increment brings it back to 0. The re-added
            // entry has a fresh seen_version, so it is skipped when reached.
            --i;  // it went to the end of the list
            continue;
        }
        pose_standalone(s);
        // The step refreshes the bounds of active objects only, so a static collider would
        // otherwise be found at its old place.
        world.updateSingleAabb(s.object.get());
    }
    for (BodyState* b : bodies) {
        Transform& t = b->owner->transform();
        layers_changed |= b->layer != b->owner->game_object().layer();
        if (t.version() == b->seen_version)
            continue;
        if (scale_changed(t.lossy_scale(), b->built_scale))
            rebuild_body(*b);
        btTransform pose(to_bt(t.rotation()), to_bt(t.position()));
        // A kinematic body reaches its new pose through its motion state, so the step gives it
        // the velocity that pushes what is in the way.
        b->motion.setWorldTransform(pose);
        b->body.setWorldTransform(pose);
        // A dynamic body is teleported, so no gap is left. For a kinematic one the old
        // interpolation pose stays: moved 0.1 in a step of 0.02, it gets a velocity of 5.
        if (!b->owner->is_kinematic())
            b->body.setInterpolationWorldTransform(pose);
        // A sleeping body would stay frozen at its new place, and write_back would pass over it.
        b->body.activate(true);
        world.updateSingleAabb(&b->body);
        b->seen_version = t.version();
    }
    if (layers_changed) {
        // Stored layers are brought up to date first, because refresh_filters reads them.
        for (ColliderState* s : colliders)
            s->layer = s->owner->game_object().layer();
        for (BodyState* b : bodies)
            b->layer = b->owner->game_object().layer();
        refresh_filters();
    }
    synced_changes = Transform::watched_changes();
}

void PhysicsWorld::Impl::write_back() {
    for (BodyState* b : bodies) {
        // A kinematic body's transform is the source of its pose, not the result, and a sleeping
        // body has not moved.
        if (b->owner->is_kinematic() || !b->body.isActive())
            continue;
        const btTransform& pose = b->body.getWorldTransform();
        Transform& t = b->owner->transform();
        t.set_position_and_rotation(from_bt(pose.getOrigin()), from_bt(pose.getRotation()));
        // Recording the version marks this as our own write. Otherwise the next sync would take it
        // for a move by hand and wake the body each step, so it could not fall asleep.
        b->seen_version = t.version();
    }
}

void PhysicsWorld::Impl::step(double dt) {
    sync_transforms();
    // Saved now because the solver overwrites velocities while resolving contacts;
    // describe_collision needs the speed of approach.
    for (BodyState* b : bodies)
        b->velocity_before_step = b->body.getLinearVelocity();
    // Zero substeps makes Bullet advance by exactly dt in one go, without its own accumulator or
    // interpolation, so dt must already be the fixed step.
    world.stepSimulation(static_cast<btScalar>(dt), 0);
    // Comes before the dispatch, so hooks see transforms as the step left them.
    write_back();
    dispatch_contacts();
}

void PhysicsWorld::Impl::forget_contacts(Handle h) {
    // Erasing keeps the order of the rest, so contacts stays sorted for the next comparison.
    std::erase_if(contacts, [h](const ContactPair& p) { return p.a == h || p.b == h; });
}

void PhysicsWorld::Impl::dispatch_contacts() {
    // Gather the touching pairs of this step as data; hooks run after, free to change the world.
    std::vector<PendingContact> touching;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet also keeps manifolds for shapes that are merely close, so a pair counts only once
        // a point is within touch_distance. The first such point decides which child colliders are
        // meant.
        int point = -1;
        for (int k = 0; k < m->getNumContacts() && point < 0; ++k)
            if (m->getContactPoint(k).getDistance() <= touch_distance)
                point = k;
        if (point < 0)
            continue;
        const btManifoldPoint& p = m->getContactPoint(point);
        Collider* c0 = collider_of(m->getBody0(), p.m_index0);
        Collider* c1 = collider_of(m->getBody1(), p.m_index1);
        if (!c0 || !c1 || c0 == c1)
            continue;
        // One trigger is enough to make the pair a trigger pair, and those are reported even if no
        // side is dynamic.
        bool trigger = c0->is_trigger() || c1->is_trigger();
        if (!trigger) {
            // Solid contacts are reported when one side is simulated.
            auto dynamic = [](Collider* c) {
                Rigidbody* rb = c->attached_rigidbody();
                return rb && !rb->is_kinematic();
            };
            if (!dynamic(c0) && !dynamic(c1))
                continue;
        }
        PendingContact pc{{c0->handle(), c1->handle(), trigger}, m, true};
        // The lower handle goes first, so a pair compares equal from step to step whichever body
        // Bullet lists first: indices 7 and 3 become a = 3 and b = 7, with a_is_body0 false.
        if (handle_less(pc.pair.b, pc.pair.a)) {
            std::swap(pc.pair.a, pc.pair.b);
            pc.a_is_body0 = false;
        }
        touching.push_back(pc);
    }
    // Several manifolds may name the same pair. Sorting puts them side by side, and unique keeps
    // the first, so the hook's contacts come from that manifold alone.
    std::stable_sort(
        touching.begin(), touching.end(),
        [](const PendingContact& x, const PendingContact& y) { return pair_less(x.pair, y.pair); });
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const PendingContact& x, const PendingContact& y) {
                                   return x.pair == y.pair;
                               }),
                   touching.end());

    std::vector<ContactPair> now;
    now.reserve(touching.size());
    for (const PendingContact& pc : touching)
        now.push_back(pc.pair);
    std::vector<ContactPair> ended;
    // Both lists are sorted by pair_less. With pairs P and Q before and Q and R now, P has ended,
    // and the walk below finds R as begun.
    std::set_difference(contacts.begin(), contacts.end(), now.begin(), now.end(),
                        std::back_inserter(ended), pair_less);
    // Begins need their contact points, taken now while the manifolds are as the step left them.
    struct Begin {
        ContactPair pair;
        Collision for_a, for_b;
    };
    std::vector<Begin> begun;
    std::size_t j = 0;
    for (const PendingContact& pc : touching) {
        // Since both lists are sorted, j only moves forward and one pass over each is enough.
        while (j < contacts.size() && pair_less(contacts[j], pc.pair))
            ++j;
        if (j < contacts.size() && contacts[j] == pc.pair)
            continue;
        Collider* a = live_collider(pc.pair.a);
        Collider* o = live_collider(pc.pair.b);
        if (!a || !o)
            continue;  // destroyed earlier in the frame: it takes no new contacts
        Begin b{pc.pair, {}, {}};
        if (!pc.pair.trigger) {
            // Each side gets its own description, with the normal, impulse and relative velocity
            // seen from that side.
            b.for_a = describe_collision(pc, true, *a, *o);
            b.for_b = describe_collision(pc, false, *o, *a);
        }
        begun.push_back(std::move(b));
    }
    // Replaced before any hook runs: a hook that removes a collider calls forget_contacts, and
    // assigning the list afterwards would bring the erased pairs back.
    contacts = std::move(now);

    // Exits go out before enters. An ended solid pair gets no hook.
    for (const ContactPair& p : ended)
        if (p.trigger)
            deliver_pair(p, "on_trigger_exit",
                         [](Behaviour& h, Collider& other, bool) { h.on_trigger_exit(other); });
    for (const Begin& e : begun) {
        if (e.pair.trigger) {
            deliver_pair(e.pair, "on_trigger_enter",
                         [](Behaviour& h, Collider& other, bool) { h.on_trigger_enter(other); });
        } else {
            deliver_pair(e.pair, "on_collision_enter", [&](Behaviour& h, Collider&, bool side_a) {
                // Both descriptions were copied before the first hook, so the manifolds are no
                // longer needed here.
                h.on_collision_enter(side_a ? e.for_a : e.for_b);
            });
        }
    }
}

}  // namespace eng
