/*
 * Tests the triangles that cover the part of the screen where sky can show. Camera matrices are
 * built for several pitches, and a grid of screen points is turned back into view rays whose
 * height says whether the point needs sky. Needed points must lie inside the region, points far
 * below the horizon should mostly lie outside, and the total area settles the extreme views.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/sky_region.hpp"

using namespace eng;

namespace {

// Compared with the y of a unit direction, negated: rays down to about 7 degrees below the horizon
// still count as sky.
constexpr float lowest = 0.125f;

Matrix4 inverse_view_proj(float pitch_degrees, float fov_degrees = 60.0f) {
    const float p = glm::radians(pitch_degrees);
    const Vector3 eye{3.0f, 2.0f, -5.0f};
    const Vector3 forward{0.0f, std::sin(p), std::cos(p)};
    const Matrix4 view = glm::lookAt(eye, eye + forward, Vector3{0.0f, 1.0f, 0.0f});
    const Matrix4 proj = glm::perspective(glm::radians(fov_degrees), 16.0f / 9.0f, 0.3f, 1000.0f);
    return glm::inverse(proj * view);
}

// The z part of a 3D cross product. Its sign tells on which side of a lies b, and its size is
// twice the area of the triangle they span.
float cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

// A point is inside when it is on the same side of all three edges. Both signs are accepted, so
// the winding doesn't matter, and eps lets in points on an edge shared by two triangles.
bool inside(const std::vector<Vector2>& triangles, const Vector2& p) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
        const float eps = 1e-4f;
        if ((d1 >= -eps && d2 >= -eps && d3 >= -eps) || (d1 <= eps && d2 <= eps && d3 <= eps))
            return true;
    }
    return false;
}

// Adds up triangles one by one, so overlapping ones would count twice. The loop tests i + 2 rather
// than size() - 2, which would wrap around for an empty region.
float area(const std::vector<Vector2>& triangles) {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        a += std::abs(cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i])) / 2;
    return a;
}

}  // namespace

TEST(SkyRegion, HoldsEveryPixelThatLooksAboveTheSkysGroundAndLittleElse) {
    for (float pitch : {-35.0f, -15.0f, 0.0f, 10.0f}) {
        const Matrix4 inv = inverse_view_proj(pitch);
        const std::vector<Vector2> region = sky_region(inv, lowest);
        int needed = 0, covered_below = 0, below = 0;
        for (int iy = 0; iy <= 40; ++iy)
            for (int ix = 0; ix <= 40; ++ix) {
                // 41 steps from -1 to 1, both screen edges included.
                const Vector2 p{ix / 20.0f - 1.0f, iy / 20.0f - 1.0f};
                const Vector4 f = inv * Vector4(p, 1.0f, 1.0f);
                const Vector4 n = inv * Vector4(p, -1.0f, 1.0f);
                // The far point minus the near point. The eye's position cancels out, leaving the
                // direction through the pixel.
                const Vector3 d = glm::normalize(Vector3(f) / f.w - Vector3(n) / n.w);
                if (d.y >= -lowest) {
                    ++needed;
                    EXPECT_TRUE(inside(region, p)) << pitch << " at " << p.x << "," << p.y;
                } else if (d.y < -0.4f) {
                    // Only rays more than about 24 degrees down are counted. Those between the two
                    // limits are ignored, which gives the region some slack near its border.
                    ++below;
                    covered_below += inside(region, p) ? 1 : 0;
                }
            }
        // Looking down, most of what lies well below the horizon is left out.
        if (pitch <= -15.0f) {
            EXPECT_GT(needed, 0);
            // Strictly less, so it also fails if no point lay below at all.
            EXPECT_LT(covered_below, below / 4) << pitch;
        }
    }
}

TEST(SkyRegion, IsTheWholeScreenLookingUpAndNothingLookingStraightDown) {
    // The whole screen is 2 by 2 in clip space, an area of 4.
    EXPECT_NEAR(area(sky_region(inverse_view_proj(45.0f), lowest)), 4.0f, 1e-4f);
    // Kept at -89 because at -90 the view direction would be parallel to the up vector and lookAt
    // would break down. With 20 degrees above the centre, the top edge still looks 69 degrees
    // down.
    EXPECT_TRUE(sky_region(inverse_view_proj(-89.0f, 40.0f), lowest).empty());
    // Level: the top half and a band below the horizon.
    const float level = area(sky_region(inverse_view_proj(0.0f), lowest));
    EXPECT_GT(level, 2.0f);
    EXPECT_LT(level, 4.0f);
}
