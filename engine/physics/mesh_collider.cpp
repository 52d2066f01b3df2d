/*
 * Owns a triangle mesh and lends it to the physics as pointers in a ColliderShape. The arrays must
 * therefore stay put while a shape built from them is in use, and set_mesh() is the one place that
 * replaces them.
 */
#include "engine/physics/mesh_collider.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"

namespace eng {

void MeshCollider::describe(ClassDescriber& d) {
    Collider::describe(d);
    d.readonly("triangleCount", &MeshCollider::triangle_count);
}

void MeshCollider::set_mesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    bool in_range = std::all_of(indices.begin(), indices.end(),
                                [&](std::uint32_t i) { return i < vertices.size(); });
    if (indices.size() % 3 != 0 || !in_range) {
        log::errorf(
            "MeshCollider.mesh on {}: {} indices over {} vertices are not whole triangles "
            "in range; the collider stays empty",
            game_object().name(), indices.size(), vertices.size());
        // A refused mesh also drops the one held before.
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // The old Bullet shape read the arrays just replaced, so it is swapped out before a query or
    // step can use it.
    shape_changed();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::mesh;
    s.vertices = &vertices_;
    s.indices = &indices_;
    return s;
}

}  // namespace eng
