/*
 * Ties a collider's life to the physics world and turns its ColliderShape into Bullet shapes or
 * plain triangles. Enabling adds the collider to the current world, and disabling or destroying it
 * takes it out of the world it was added to. A changed parameter does both in a row, so the shape
 * is read afresh from the virtual shape(). The link to the world sits in ColliderState, which the
 * physics world fills in and the methods here mostly just read.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_bridge.hpp"

namespace eng {

void Collider::describe(ClassDescriber& d) {
    d.property("enabled", &Behaviour::enabled, &Behaviour::set_enabled);
    d.property("isTrigger", &Collider::is_trigger, &Collider::set_trigger);
}

Collider::Collider() : state_(std::make_unique<ColliderState>(*this)) {}

// The subclass part is already gone here, so shape() must not be called. remove_collider() clears
// the world pointer before it rebuilds a body, and the rebuild then passes over this collider
// without asking for its shape.
Collider::~Collider() {
    if (state_->world)
        state_->world->remove_collider(*this);
}

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger)
        return;
    trigger_ = trigger;
    shape_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
    // In the world the physics already knows the body; contacts ask this for every pair and step.
    if (in_world()) {
        // A collider built into a body's compound has `body` set; one with its own collision
        // object has `carrier`, which is null when it is static.
        const BodyState* b = state_->body ? state_->body : state_->carrier;
        if (!b)
            return nullptr;
        // A body marked for destruction is not returned from here; the search up the hierarchy
        // decides instead.
        if (!b->owner->is_destroy_marked())
            return b->owner;
    }
    return game_object().get_component_in_parent<Rigidbody>();
}

bool Collider::in_world() const {
    // A world pointer alone is not enough: an empty mesh is registered but gets no collision
    // object, so it counts as out of the world.
    return state_->world && (state_->object || state_->body);
}

void Collider::on_enable() {
    current_physics().add_collider(*this);
}

void Collider::on_disable() {
    if (state_->world)
        state_->world->remove_collider(*this);
}

void Collider::shape_changed() {
    // Outside a world there is nothing to do, as enabling reads the current shape. Removal has to
    // come first, or a standalone collider would be listed twice. It also forgets the collider's
    // contacts, so a pair still touching begins anew in the next step.
    if (PhysicsWorld::Impl* w = state_->world) {
        w->remove_collider(*this);
        w->add_collider(*this);
    }
}

void Collider::append_world_triangles(std::vector<Vector3>& vertices,
                                      std::vector<std::uint32_t>& indices) const {
    const ColliderShape s = shape();
    const Transform& t = transform();
    // Indices are shifted past the vertices already in the array: with 8 there, a local index 2 is
    // stored as 10.
    auto base = static_cast<std::uint32_t>(vertices.size());
    if (s.kind == ColliderShape::Kind::mesh) {
        if (!s.vertices || !s.indices)
            return;
        for (const Vector3& v : *s.vertices)
            vertices.push_back(t.transform_point(v));
        for (std::uint32_t i : *s.indices)
            indices.push_back(base + i);
        return;
    }
    Vector3 scale = t.lossy_scale();
    if (s.kind == ColliderShape::Kind::box) {
        // Its own faces: a hull of a flat box (a wide ground) joins top and bottom corners
        // across the faces, and the slanted triangles read as ground below the real one.
        const Vector3 h = glm::abs(s.size * scale) * 0.5f;
        const Quaternion q = t.rotation();
        const Vector3 origin = t.position() + q * (s.center * scale);
        // The bits of i choose the signs of x, y and z, so corner 5 (binary 101) is +x, -y, +z.
        for (int i = 0; i < 8; ++i)
            vertices.push_back(
                origin + q * Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
        static constexpr std::uint32_t faces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6,
                                                    0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7,
                                                    0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        for (std::uint32_t i : faces)
            indices.push_back(base + i);
        return;
    }
    std::unique_ptr<btTriangleIndexVertexArray> unused;
    std::unique_ptr<btCollisionShape> shape_bt = make_shape(s, scale, unused);
    // Mesh and box have returned by now, which leaves sphere and capsule, both convex, so the cast
    // holds.
    btShapeHull hull(static_cast<btConvexShape*>(shape_bt.get()));
    if (!hull.buildHull(0.0f))
        return;
    Quaternion q = t.rotation();
    // The hull is built around the shape's own origin, so the scaled centre is added here.
    Vector3 origin = t.position() + q * (s.center * scale);
    for (int i = 0; i < hull.numVertices(); ++i)
        vertices.push_back(origin + q * from_bt(hull.getVertexPointer()[i]));
    for (int i = 0; i < hull.numIndices(); ++i)
        indices.push_back(base + hull.getIndexPointer()[i]);
}

// Returns null for a mesh without a whole triangle. For a mesh, the index array put in `mesh` must
// outlive the returned shape, which points to it. Box extents and radii are kept at 1e-4 or more,
// so a zero scale still gives a solid.
std::unique_ptr<btCollisionShape> make_shape(const ColliderShape& s, const Vector3& scale,
                                             std::unique_ptr<btTriangleIndexVertexArray>& mesh) {
    constexpr float smallest = 1e-4f;
    Vector3 k = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::box:
            return std::make_unique<btBoxShape>(
                to_bt(glm::max(glm::abs(s.size) * k * 0.5f, Vector3(smallest))));
        case ColliderShape::Kind::sphere:
            // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            return std::make_unique<btSphereShape>(
                std::max(std::abs(s.radius) * std::max({k.x, k.y, k.z}), smallest));
        case ColliderShape::Kind::capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            // Bullet wants the cylinder's length without the caps. Radius 0.5 and height 2 along y
            // under scale (1, 3, 2) give r = 0.5 * 2 = 1 and a cylinder of 6 - 2 = 4. A height
            // below two radii gives 0, which is a sphere.
            float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
            float r = std::max(std::abs(s.radius) * across, smallest);
            float cylinder = std::max(std::abs(s.height) * k[axis] - 2.0f * r, 0.0f);
            if (axis == 0)
                return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2)
                return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderShape::Kind::mesh: {
            if (!s.vertices || !s.indices || s.indices->size() < 3)
                return nullptr;
            // Bullet reads the collider's own arrays in place.
            mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(s.indices->size() / 3),
                reinterpret_cast<int*>(const_cast<std::uint32_t*>(s.indices->data())),
                static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(s.vertices->size()),
                const_cast<btScalar*>(&s.vertices->data()->x), static_cast<int>(sizeof(Vector3)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // The signed scale is used here, so a mirrored mesh stays mirrored.
            if (scale != Vector3(1.0f))
                shape->setLocalScaling(to_bt(scale));
            return shape;
        }
    }
    return nullptr;
}

}  // namespace eng
