/*
 * Answers ray, sphere sweep and sphere overlap queries on the current world and changes its
 * gravity and layer matrix. A query rejects unusable input, calls sync_transforms() so that
 * objects moved by hand are found where they are now, and runs a Bullet test whose callback
 * filters by layer and trigger flag through accepts(). Bullet answers with collision objects and
 * child indices, which collider_of() turns into colliders. Settings are kept in PhysicsWorld::Impl
 * and pushed on to Bullet when they change.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_bridge.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

// Rays and sweeps need an end point; "infinite" ones stop this far away.
constexpr float longest_query = 1.0e5f;

bool accepts(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggerInteraction triggers) {
    // A proxy's group is the single bit of its layer, so one AND tells whether the mask includes
    // it.
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask))
        return false;
    // The no-contact-response flag is what marks a trigger, set when its collision object is made.
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers == QueryTriggerInteraction::collide ||
           !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// For a compound body the index names the child shape, and for a mesh the triangle. collider_of()
// uses it only for bodies, so a triangle number does no harm there. No info gives -1, meaning
// unknown.
int child_of(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Ray hits, either the nearest only or every one.
struct RayHits final : btCollisionWorld::RayResultCallback {
    RayHits(LayerMask m, QueryTriggerInteraction t, bool all) : mask(m), triggers(t), every(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal;
        Hit h{r.m_collisionObject, child_of(r.m_localShapeInfo), r.m_hitFraction, n};
        // Leaving the closest fraction untouched keeps the ray at full length, so hits farther on
        // are still reported.
        if (every) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        // Returning the new fraction shortens the ray, and Bullet then reports only nearer hits.
        // The last one stored is thus the nearest, and `hits` never holds more than one.
        hits.assign(1, h);
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
    struct Hit {
        const btCollisionObject* object;
        int child;
        btScalar fraction;
        btVector3 normal;
    };
    LayerMask mask;
    QueryTriggerInteraction triggers;
    bool every;
    std::vector<Hit> hits;
};

// The nearest sweep hit, leaving out the colliders the shape overlaps where it starts (Bullet
// reports those at fraction 0, which would make every sweep from inside a body hit that body).
struct SweepHit final : btCollisionWorld::ClosestConvexResultCallback {
    SweepHit(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggerInteraction t,
             const PhysicsWorld::Impl& w, std::vector<const Collider*> overlapped)
        : ClosestConvexResultCallback(from, to),
          mask(m),
          triggers(t),
          world(w),
          skip(std::move(overlapped)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normal_in_world) override {
        int c = child_of(r.m_localShapeInfo);
        // Returning the current fraction unchanged makes the sweep go on as if the overlapped
        // collider were not there. The comparison is by collider, not by collision object, so
        // other parts of the same body can still be hit.
        if (std::find(skip.begin(), skip.end(), world.collider_of(r.m_hitCollisionObject, c)) !=
            skip.end())
            return m_closestHitFraction;
        // The base class remembers the object hit but not the child, which sphere_cast() needs to
        // find the collider.
        child = c;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const PhysicsWorld::Impl& world;
    std::vector<const Collider*> skip;
    int child = -1;
};

// Gathers an object and child index for each contact point with the query shape. One collider can
// appear several times; overlap_sphere() removes the repeats.
struct Overlaps final : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject& q, LayerMask m, QueryTriggerInteraction t)
        : query(q), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart; only a distance of zero or
        // less is a touch.
        if (cp.getDistance() > 0.0f)
            return 0;
        // The query may come as either side of the pair, and the child index must be taken from
        // the other side.
        bool first = w0->getCollisionObject() == &query;
        const btCollisionObject* other =
            first ? w1->getCollisionObject() : w0->getCollisionObject();
        found.emplace_back(other, first ? cp.m_index1 : cp.m_index0);
        return 0;
    }
    const btCollisionObject& query;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    std::vector<std::pair<const btCollisionObject*, int>> found;
};

// A usable ray, or nothing for a zero direction or a negative length.
std::optional<std::pair<btVector3, btVector3>> ray_ends(const Vector3& origin,
                                                        const Vector3& direction,
                                                        float max_distance, float& length) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused as well.
    if (!(len > 1e-12f) || !(max_distance >= 0.0f))
        return std::nullopt;
    // `length` is the true length of the ray, which turns fractions into distances. Direction (0,
    // 0, 2) with a maximum of 10 ends 10 units along z, and a hit at fraction 0.25 is 2.5 away. An
    // infinite maximum becomes 1e5.
    length = std::min(max_distance, longest_query);
    return std::pair{to_bt(origin), to_bt(origin + direction / len * length)};
}

// Guards both the index into layer_masks and the shift by the layer number, which is undefined at
// 32 or more.
bool valid_layer(int layer, const char* what) {
    if (layer >= 0 && layer < layer_count)
        return true;
    log::errorf("Physics.{}: layer {} is out of 0..31", what, layer);
    return false;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attached_rigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

namespace {

// Shared by raycast() and raycast_all(). The result is sorted by distance and names each collider
// once.
std::vector<RaycastHit> ray_query(const Vector3& origin, const Vector3& direction,
                                  float max_distance, LayerMask mask,
                                  QueryTriggerInteraction triggers, bool every) {
    float length = 0.0f;
    auto ends = ray_ends(origin, direction, max_distance, length);
    if (!ends)
        return {};
    PhysicsWorld::Impl& p = current_physics();
    p.sync_transforms();
    RayHits cb(mask, triggers, every);
    // Group and mask are wide open, which leaves the choice to needsCollision().
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    // The default sub-simplex cast misses convex shapes when the ray starts within their
    // collision margin (a ground probe starting a centimetre above a box); GJK does not.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    p.world.rayTest(ends->first, ends->second, cb);
    // Bullet reports hits in no order of distance. Sorting has to come before the loop below,
    // which keeps the first hit of each collider and so its nearest.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RayHits::Hit& a, const RayHits::Hit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    for (const RayHits::Hit& h : cb.hits) {
        Collider* c = p.collider_of(h.object, h.child);
        // A ray through a mesh can hit several of its triangles, and all of them lead to the same
        // collider.
        if (!c || std::any_of(out.begin(), out.end(),
                              [c](const RaycastHit& o) { return o.collider == c; }))
            continue;
        btVector3 point = ends->first.lerp(ends->second, h.fraction);
        out.push_back(
            RaycastHit{from_bt(point), glm::normalize(from_bt(h.normal)), h.fraction * length, c});
    }
    return out;
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(const Vector3& origin, const Vector3& direction,
                                           float max_distance, LayerMask mask,
                                           QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits =
        ray_query(origin, direction, max_distance, mask, triggers, false);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::raycast_all(const Vector3& origin, const Vector3& direction,
                                             float max_distance, LayerMask mask,
                                             QueryTriggerInteraction triggers) {
    return ray_query(origin, direction, max_distance, mask, triggers, true);
}

// Finds what the sphere overlaps at the start, then sweeps and ignores those colliders. Nothing is
// returned for a radius that is zero, negative or NaN.
std::optional<RaycastHit> Physics::sphere_cast(const Vector3& origin, float radius,
                                               const Vector3& direction, float max_distance,
                                               LayerMask mask, QueryTriggerInteraction triggers) {
    float length = 0.0f;
    auto ends = ray_ends(origin, direction, max_distance, length);
    if (!ends || !(radius > 0.0f))
        return std::nullopt;
    PhysicsWorld::Impl& p = current_physics();
    p.sync_transforms();
    btSphereShape sphere(radius);
    std::vector<const Collider*> overlapped;
    // The same mask and trigger choice as the sweep, so the skip list covers whatever the sweep
    // could report at its start.
    for (Collider* c : overlap_sphere(origin, radius, mask, triggers))
        overlapped.push_back(c);
    SweepHit cb(ends->first, ends->second, mask, triggers, p, std::move(overlapped));
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    btTransform from(btQuaternion::getIdentity(), ends->first);
    btTransform to(btQuaternion::getIdentity(), ends->second);
    p.world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit())
        return std::nullopt;
    Collider* c = p.collider_of(cb.m_hitCollisionObject, cb.child);
    if (!c)
        return std::nullopt;
    // The distance is how far the centre travels, not how far away the hit point is. A sphere of
    // radius 0.5 sent straight at a wall 3 units off reports about 2.5.
    return RaycastHit{from_bt(cb.m_hitPointWorld), glm::normalize(from_bt(cb.m_hitNormalWorld)),
                      cb.m_closestHitFraction * length, c};
}

std::vector<Collider*> Physics::overlap_sphere(const Vector3& center, float radius, LayerMask mask,
                                               QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f))
        return {};
    PhysicsWorld::Impl& p = current_physics();
    p.sync_transforms();
    // Radius 0 is allowed and acts as a point test with a tiny sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // A temporary object that is never added to the world, so it leaves no trace there.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
    Overlaps cb(query, mask, triggers);
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    p.world.contactTest(&query, cb);
    std::vector<Collider*> out;
    for (auto [object, child] : cb.found) {
        Collider* c = p.collider_of(object, child);
        if (c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    }
    return out;
}

Vector3 Physics::gravity() {
    return current_physics().gravity;
}

void Physics::set_gravity(const Vector3& g) {
    PhysicsWorld::Impl& p = current_physics();
    // Kept beside Bullet's own value because gravity() answers from this copy.
    p.gravity = g;
    p.world.setGravity(to_bt(g));
}

void Physics::ignore_layer_collision(int a, int b, bool ignore) {
    if (!valid_layer(a, "ignore_layer_collision") || !valid_layer(b, "ignore_layer_collision"))
        return;
    PhysicsWorld::Impl& p = current_physics();
    // Both rows change because the pair filter asks both sides. Ignoring 3 and 5 clears bit 5 in
    // row 3 and bit 3 in row 5. With a equal to b the same bit is simply set twice.
    auto set = [&](int row, int bit) {
        if (ignore) {
            p.layer_masks[row] &= ~(1u << bit);
        } else {
            p.layer_masks[row] |= 1u << bit;
        }
    };
    set(a, b);
    set(b, a);
    // Objects already in the world carry copies of their layer's mask, so the matrix alone would
    // affect only later additions.
    p.refresh_filters();
}

bool Physics::get_ignore_layer_collision(int a, int b) {
    // A bad layer is logged and reads as not ignored.
    if (!valid_layer(a, "get_ignore_layer_collision") ||
        !valid_layer(b, "get_ignore_layer_collision"))
        return false;
    return !(current_physics().layer_masks[a] & (1u << b));
}

}  // namespace eng
