#pragma once
// The part of a camera's screen where the sky can show anything but its ground colour: the
// views that look no lower than `lowest` (the sine of the angle below the horizon where the
// sky's gradient reaches its ground colour). A software rasteriser pays for every pixel a pass
// covers, even one the depth test then rejects, so the sky is drawn over this part only and the
// rest of the screen is cleared to the ground colour.
// The region is a half-plane of the screen (the view direction is affine across it), taken a
// little larger than the exact curve: it holds every pixel that needs the sky.
#include <vector>

#include "engine/math/vector.hpp"

namespace eng {

// Triangles (three points each) in normalised device coordinates (-1..1), from the inverse of
// the camera's view-projection; empty when the camera sees only what lies below `lowest`.
std::vector<Vector2> sky_region(const Matrix4& inverse_view_proj, float lowest);

}  // namespace eng
