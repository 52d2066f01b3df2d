/*
 * Holds a capsule's centre, radius, height and axis and hands them out as a plain ColliderShape. A
 * setter drops a value that changes nothing, stores any other and calls shape_changed(), which
 * rebuilds the collider if it is registered with a physics world.
 */
#include "engine/physics/capsule_collider.hpp"

#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"

namespace eng {

void CapsuleCollider::describe(ClassDescriber& d) {
    Collider::describe(d);
    d.property("center", &CapsuleCollider::center, &CapsuleCollider::set_center);
    d.property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius);
    d.property("height", &CapsuleCollider::height, &CapsuleCollider::set_height);
    d.property("direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction);
}

void CapsuleCollider::set_center(const Vector3& c) {
    if (c == center_)
        return;
    center_ = c;
    shape_changed();
}

void CapsuleCollider::set_radius(float r) {
    // The sign goes before the comparison, so -0.5 over a stored 0.5 is no change and costs no
    // rebuild.
    if (std::abs(r) == radius_)
        return;
    radius_ = std::abs(r);
    shape_changed();
}

void CapsuleCollider::set_height(float h) {
    if (std::abs(h) == height_)
        return;
    height_ = std::abs(h);
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    // A refused axis leaves the old one in force, which keeps direction_ within 0..2.
    if (axis < 0 || axis > 2) {
        log::errorf("CapsuleCollider.direction on {}: {} is not an axis (0, 1 or 2)",
                    game_object().name(), axis);
        return;
    }
    if (axis == direction_)
        return;
    direction_ = axis;
    shape_changed();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace eng
