/*
 * Checks the conversions between Euler angles in degrees, quaternions and look directions. Each
 * test sends a known angle triple or direction through the engine's functions and compares the
 * result with one worked out by hand or by another route.
 */
#include <gtest/gtest.h>

#include "engine/math/rotation.hpp"

using namespace eng;

namespace {
void expect_vec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Rotation, PositiveYawTurnsForwardToRightAndPitchLooksDown) {
    expect_vec(euler(0, 90, 0) * vec_forward, vec_right);
    Vector3 down = euler(30, 0, 0) * vec_forward;
    EXPECT_LT(down.y, 0.0f);
    EXPECT_NEAR(down.z, std::cos(glm::radians(30.0f)), 1e-5f);
}

TEST(Rotation, EulerRoundTripsIn0To360) {
    // A rotation has two angle triples, (x, y, z) and (180 - x, y + 180, z + 180), so comparing
    // components works only while pitch stays within 90 degrees of level; 350 counts as -10.
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 180, 5}, {45, 300, 270}, {80, 359, 1}};
    for (const Vector3& c : cases) {
        Vector3 back = to_euler(euler(c));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation, whatever the representation.
        EXPECT_LT(angle_between(euler(back), euler(c)), 0.01f) << c.x << " " << c.y << " " << c.z;
        expect_vec(back, c, 0.01f);
    }
    // Negative angles read back wrapped.
    expect_vec(to_euler(euler(0, -90, 0)), {0, 270, 0}, 0.01f);
}

TEST(Rotation, EulerOrderIsZThenXThenY) {
    Quaternion q = euler(30, 40, 50);
    // Quaternion products apply from right to left: roll 50 first, then pitch 30, then yaw 40.
    Quaternion manual =
        angle_axis(40, vec_up) * angle_axis(30, vec_right) * angle_axis(50, vec_forward);
    EXPECT_LT(angle_between(q, manual), 1e-3f);
}

TEST(Rotation, LookRotationPointsForward) {
    Vector3 dir = glm::normalize(Vector3(1, 0, 1));
    expect_vec(look_rotation(dir) * vec_forward, dir);
    expect_vec(to_euler(look_rotation(vec_right)), {0, 90, 0}, 0.01f);
    expect_vec(look_rotation(vec_zero) * vec_forward, vec_forward);
    expect_vec(look_rotation(vec_up) * vec_forward, vec_up);  // degenerate up still works
}
