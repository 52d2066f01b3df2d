#pragma once
// The shape a filled image shows: triangles in the image's unit square (0..1 both ways, origin
// bottom-left), from which screen positions and texture coordinates are both interpolated.
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/ui/image_kind.hpp"

namespace eng::gl {

// Triangles as consecutive point triples; empty when nothing is shown.
std::vector<Vector2> fill_triangles(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace eng::gl
