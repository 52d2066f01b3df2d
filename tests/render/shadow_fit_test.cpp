/*
 * Checks the matrix that fits a sun shadow map around what the camera sees. Points are carried
 * through the fit into clip space, where the map spans -1 to 1. One test walks the view volume to
 * show that it is covered; the other moves and turns the camera to show that the map's texel grid
 * stays fixed in the world, which keeps shadow edges from crawling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/rotation.hpp"
#include "engine/render/shadow_fit.hpp"

using namespace eng;

namespace {

Vector3 to_clip(const ShadowFit& fit, const Vector3& p) {
    const Vector4 c = fit.view_proj * Vector4(p, 1.0f);
    return Vector3(c) / c.w;
}

// Takes yaw before pitch, while euler wants pitch first, so the two are swapped on the way in.
ShadowView view_from(const Vector3& eye, float yaw, float pitch) {
    ShadowView v;
    v.eye = eye;
    v.forward = euler(pitch, yaw, 0.0f) * Vector3{0.0f, 0.0f, 1.0f};
    v.field_of_view = 60.0f;
    v.aspect = 16.0f / 9.0f;
    return v;
}

const Vector3 sun = glm::normalize(Vector3{0.4f, -0.8f, 0.45f});

TEST(ShadowFit, EverythingTheCameraSeesInRangeIsInsideTheMap) {
    for (float yaw : {0.0f, 37.0f, 140.0f, 260.0f}) {
        const ShadowView v = view_from({12.0f, 2.5f, -40.0f}, yaw, 12.0f);
        const ShadowFit fit = fit_sun_shadow(v, sun, 35.0f, 2048, 60.0f);
        // Half of the 60 degree field of view set in view_from; the two must change together. At
        // 35 units it gives a half height of 20.2 and a half width of 35.9.
        const float t = std::tan(glm::radians(30.0f));
        const Quaternion turn = euler(12.0f, yaw, 0.0f);
        // The view's corners at the near end and at the shadow distance, and its centre line.
        for (float d : {0.5f, 17.0f, 35.0f})
            for (float sx : {-1.0f, 0.0f, 1.0f})
                for (float sy : {-1.0f, 0.0f, 1.0f}) {
                    const Vector3 local{sx * t * v.aspect * d, sy * t * d, d};
                    const Vector3 c = to_clip(fit, v.eye + turn * local);
                    EXPECT_LE(std::abs(c.x), 1.0f) << yaw << " " << d;
                    EXPECT_LE(std::abs(c.y), 1.0f) << yaw << " " << d;
                    EXPECT_GE(c.z, -1.0f);
                    EXPECT_LE(c.z, 1.0f);
                }
        // A roof 20 m up towards the sun, outside the view, still casts into it.
        const Vector3 roof = fit.center - sun * 40.0f;
        EXPECT_GE(to_clip(fit, roof).z, -1.0f);
    }
}

TEST(ShadowFit, TheMapMovesInWholeTexelsAndKeepsItsSizeWhenTheCameraTurns) {
    const int res = 2048;
    const ShadowFit a =
        fit_sun_shadow(view_from({0.0f, 2.0f, 0.0f}, 10.0f, 10.0f), sun, 35.0f, res, 60.0f);
    for (const auto& [eye, yaw] : {std::pair{Vector3{0.013f, 2.0f, 0.021f}, 10.0f},
                                   std::pair{Vector3{3.7f, 2.1f, -1.9f}, 95.0f},
                                   std::pair{Vector3{-20.3f, 2.0f, 7.77f}, 200.0f}}) {
        const ShadowFit b = fit_sun_shadow(view_from(eye, yaw, 10.0f), sun, 35.0f, res, 60.0f);
        // Compared exactly, because the radius sets the size of a texel. If it varied with the
        // view, the grids could not line up.
        EXPECT_EQ(a.radius, b.radius);
        // A fixed point lands on the same spot within its texel in both maps.
        for (const Vector3& p : {Vector3{1.0f, 0.0f, 5.0f}, Vector3{-4.0f, 3.0f, 12.0f}}) {
            const Vector3 ca = to_clip(a, p), cb = to_clip(b, p);
            // Clip space is 2 wide over res texels, so a difference times res / 2 is a shift in
            // texels: 10 / 1024 is exactly 10, while 0.01 is 10.24 and fails.
            for (float shift : {(cb.x - ca.x) * res / 2.0f, (cb.y - ca.y) * res / 2.0f})
                EXPECT_NEAR(shift, std::round(shift), 0.02f);
        }
    }
}

}  // namespace
