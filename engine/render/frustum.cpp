/*
 * Derives six clip planes by adding matrix rows to the fourth row or subtracting them, and tests
 * boxes against them. The planes stay unnormalised, because only the sign of the result matters.
 */
#include "engine/render/frustum.hpp"

#include <glm/gtc/matrix_access.hpp>

namespace eng {

Frustum::Frustum(const Matrix4& m) {
    const Vector4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2),
                  r3 = glm::row(m, 3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool Frustum::intersects(const Bounds& box) const {
    for (const Vector4& p : planes_) {
        const Vector3 n(p);
        // How far the box extends along the plane's normal, in the same scale as the distance
        // below.
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0.0f)
            return false;
    }
    return true;
}

}  // namespace eng
