#pragma once
// How one view leaves things out: its view-projection's frustum, the layers it shows and, for
// an orthographic view with a size limit, what is too small on its screen to be worth a draw.
#include <cstdint>

#include "engine/math/bounds.hpp"
#include "engine/math/vector.hpp"

namespace eng {

struct ViewCull {
    Matrix4 view_proj{1.0f};
    Vector3 eye{0.0f};
    std::uint32_t culling_mask = 0xffffffffu;
    float cull_below_pixels = 0.0f;  // 0: nothing is too small
    float pixels_per_unit = 0.0f;

    // Whether what these bounds hold is below cull_below_pixels on this view's screen.
    bool too_small(const Bounds& bounds) const;
};

}  // namespace eng
