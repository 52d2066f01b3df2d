#include "engine/render/sky_region.hpp"

#include <algorithm>
#include <array>

namespace eng {

namespace {

// The world direction through a point of the screen, unnormalised (near to far plane).
Vector3 view_direction(const Matrix4& inverse_view_proj, const Vector2& p) {
    const Vector4 far_point = inverse_view_proj * Vector4(p, 1.0f, 1.0f);
    const Vector4 near_point = inverse_view_proj * Vector4(p, -1.0f, 1.0f);
    return Vector3(far_point) / far_point.w - Vector3(near_point) / near_point.w;
}

}  // namespace

std::vector<Vector2> sky_region(const Matrix4& inverse_view_proj, float lowest) {
    const std::array<Vector2, 4> corners = {Vector2{-1.0f, -1.0f}, Vector2{1.0f, -1.0f},
                                            Vector2{1.0f, 1.0f}, Vector2{-1.0f, 1.0f}};
    std::array<Vector3, 4> dirs{};
    float longest = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        dirs[i] = view_direction(inverse_view_proj, corners[i]);
        longest = std::max(longest, glm::length(dirs[i]));
    }
    // d.y + lowest * |d| >= 0 is the exact region; |d| is largest at a corner, so the line
    // d.y + lowest * longest >= 0 (affine across the screen) holds all of it.
    std::array<float, 4> side{};
    for (std::size_t i = 0; i < corners.size(); ++i)
        side[i] = dirs[i].y + lowest * longest;

    std::vector<Vector2> polygon;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::size_t j = (i + 1) % corners.size();
        if (side[i] >= 0.0f)
            polygon.push_back(corners[i]);
        if ((side[i] >= 0.0f) != (side[j] >= 0.0f)) {
            const float t = side[i] / (side[i] - side[j]);
            polygon.push_back(corners[i] + (corners[j] - corners[i]) * t);
        }
    }
    std::vector<Vector2> triangles;
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        triangles.insert(triangles.end(), {polygon[0], polygon[i], polygon[i + 1]});
    return triangles;
}

}  // namespace eng
