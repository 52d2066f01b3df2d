#include "engine/render/shadow_fit.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

ShadowFit fit_sun_shadow(const ShadowView& view, const Vector3& light_direction, float distance,
                         int resolution, float caster_reach) {
    ShadowFit fit;
    const float d = std::max(distance, 1.0f);
    const float t = std::tan(glm::radians(std::clamp(view.field_of_view, 1.0f, 170.0f)) * 0.5f);
    // Half the far rectangle's diagonal, squared.
    const float h2 = d * d * t * t * (1.0f + view.aspect * view.aspect);
    // The centre along the view that is as far from the eye as from the far corners.
    const float c = std::min((d * d + h2) / (2.0f * d), d);
    fit.radius = std::ceil(std::max(c, std::sqrt((d - c) * (d - c) + h2)));
    const int res = std::max(resolution, 16);
    fit.texel = 2.0f * fit.radius / static_cast<float>(res);

    Vector3 dir = glm::length(light_direction) > 1e-6f ? glm::normalize(light_direction)
                                                       : Vector3{0.0f, -1.0f, 0.0f};
    const Vector3 up =
        std::abs(dir.y) > 0.99f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 0.0f};
    // The light's orientation alone: snap the centre to whole texels across the light.
    const Matrix4 turn = glm::lookAtLH(Vector3{0.0f}, dir, up);
    const Vector3 raw = view.eye + glm::normalize(view.forward) * c;
    Vector3 in_light = Vector3(turn * Vector4(raw, 1.0f));
    in_light.x = std::round(in_light.x / fit.texel) * fit.texel;
    in_light.y = std::round(in_light.y / fit.texel) * fit.texel;
    fit.center = Vector3(glm::inverse(turn) * Vector4(in_light, 1.0f));

    const float back = fit.radius + std::max(caster_reach, 0.0f);
    const Matrix4 look = glm::lookAtLH(fit.center - dir * back, fit.center, up);
    const Matrix4 proj =
        glm::orthoLH_NO(-fit.radius, fit.radius, -fit.radius, fit.radius, 0.0f, back + fit.radius);
    fit.view_proj = proj * look;
    return fit;
}

}  // namespace eng
