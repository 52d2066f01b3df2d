/*
 * Describes a sphere to the collider base: the setters call shape_changed only when a value really
 * differs, and shape() builds a description from the current fields.
 */
#include "engine/physics/sphere_collider.hpp"

#include <cmath>

#include "engine/core/field_codec.hpp"

namespace eng {

void SphereCollider::describe(ClassDescriber& d) {
    Collider::describe(d);
    d.property("center", &SphereCollider::center, &SphereCollider::set_center);
    d.property("radius", &SphereCollider::radius, &SphereCollider::set_radius);
}

void SphereCollider::set_center(const Vector3& c) {
    if (c == center_)
        return;
    center_ = c;
    shape_changed();
}

void SphereCollider::set_radius(float r) {
    // Comparing the absolute value makes -0.5 on a radius of 0.5 no change.
    if (std::abs(r) == radius_)
        return;
    radius_ = std::abs(r);
    shape_changed();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}  // namespace eng
