#pragma once
// Where the sun's shadow map lies: an orthographic box along the light that holds the sphere
// around the camera's view out to `distance`, plus `caster_reach` metres towards the sun for
// tall things standing outside the view. The sphere's size depends only on the lens, and its
// centre moves in whole shadow-map texels, so turning or moving the camera never makes
// the shadow edges crawl.
#include "engine/math/vector.hpp"

namespace eng {

struct ShadowView {
    Vector3 eye{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    float field_of_view = 60.0f;  // vertical, degrees
    float aspect = 1.0f;
};

struct ShadowFit {
    Matrix4 view_proj{1.0f};  // world to the light's clip space
    Vector3 center{0.0f};     // of the covered sphere
    float radius = 0.0f;
    float texel = 0.0f;  // metres per shadow-map texel
};

ShadowFit fit_sun_shadow(const ShadowView& view, const Vector3& light_direction, float distance,
                         int resolution, float caster_reach);

}  // namespace eng
