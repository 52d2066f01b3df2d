#pragma once
// The six planes of a view-projection (OpenGL clip convention), for culling world boxes.
#include <array>

#include "engine/math/bounds.hpp"
#include "engine/math/vector.hpp"

namespace eng {

class Frustum {
  public:
    explicit Frustum(const Matrix4& view_proj);
    // False only when the box lies wholly outside one plane (boxes near a corner may pass).
    bool intersects(const Bounds& box) const;

  private:
    std::array<Vector4, 6> planes_;
};

}  // namespace eng
