#pragma once
#include "engine/math/vector.hpp"

namespace eng {
class Camera;
}  // namespace eng

// Whether `point` lies in the camera's view, widened on each side by `margin` of its half-width
// and half-height (so what steps in is ready before it shows).
bool in_camera_view(const eng::Camera& cam, const eng::Vector3& point, float margin);
