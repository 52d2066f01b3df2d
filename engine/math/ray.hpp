#pragma once
// A half line from an origin along a unit direction (picking, ray casts).
#include "engine/math/vector.hpp"

namespace eng {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays forward.
    Ray(const Vector3& o, const Vector3& d)
        : origin(o), direction(glm::dot(d, d) > 0.0f ? glm::normalize(d) : vec_forward) {}
    Vector3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
