#pragma once
// Axis-aligned box by centre and half size (extents).
#include <cmath>

#include "engine/math/vector.hpp"

namespace eng {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds from_min_max(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Grows to hold p (or the other box).
    void encapsulate(const Vector3& p) {
        *this = from_min_max(glm::min(min(), p), glm::max(max(), p));
    }
    void encapsulate(const Bounds& b) {
        *this = from_min_max(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    // The box around this one after an affine transform.
    Bounds transformed(const Matrix4& m) const {
        const Vector3 c = Vector3(m * Vector4(center, 1.0f));
        Vector3 e{0.0f};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                e[i] += std::abs(m[j][i]) * extents[j];
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace eng
