/*
 * Holds a box's centre and size, exposes both as properties and reports a shape change only when a
 * value really differs.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/core/field_codec.hpp"

namespace eng {

void BoxCollider::describe(ClassDescriber& d) {
    Collider::describe(d);
    d.property("center", &BoxCollider::center, &BoxCollider::set_center);
    d.property("size", &BoxCollider::size, &BoxCollider::set_size);
}

void BoxCollider::set_center(const Vector3& c) {
    if (c == center_)
        return;
    center_ = c;
    shape_changed();
}

void BoxCollider::set_size(const Vector3& s) {
    // Stored sizes have no negative parts, so setting (-1, 2, 1) over (1, 2, 1) changes nothing.
    if (glm::abs(s) == size_)
        return;
    size_ = glm::abs(s);
    shape_changed();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace eng
