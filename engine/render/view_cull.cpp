/*
 * Scales the bounds' longest side to pixels; a side exactly at the limit is kept.
 */
#include "engine/render/view_cull.hpp"

#include <algorithm>

namespace eng {

bool ViewCull::too_small(const Bounds& bounds) const {
    if (cull_below_pixels <= 0.0f)
        return false;
    const Vector3 size = bounds.size();
    return std::max({size.x, size.y, size.z}) * pixels_per_unit < cull_below_pixels;
}

}  // namespace eng
