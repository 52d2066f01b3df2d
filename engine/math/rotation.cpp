/*
 * Builds, reads back and blends quaternions, taking and returning degrees and using radians only
 * around the GLM and trigonometric calls. euler() and to_euler() rely on one multiplication order,
 * so a change in one needs the matching change in the other. Vectors too short to give a direction
 * yield the identity instead of a division by almost zero.
 */
#include "engine/math/rotation.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

float wrap_degrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360 (-1e-6 does), which has to
    // become 0.
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}

Quaternion angle_axis(float angle_deg, const Vector3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f)
        return quat_identity();
    return glm::angleAxis(glm::radians(angle_deg), axis / len);
}

Quaternion euler(float x_deg, float y_deg, float z_deg) {
    return angle_axis(y_deg, vec_up) * angle_axis(x_deg, vec_right) *
           angle_axis(z_deg, vec_forward);
}

Vector3 to_euler(const Quaternion& q) {
    // R = Ry * Rx * Rz; GLM matrices are column-major: m[column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry just past 1, where asin would return NaN.
    float sin_x = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sin_x);
    float y, z;
    // Beyond about 89.7 degrees of pitch the entries read by both atan2 calls shrink towards zero
    // and no longer fix the angles.
    if (std::abs(sin_x) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: all the turn is put into yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
            wrap_degrees(glm::degrees(z))};
}

Quaternion look_rotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len < 1e-9f)
        return quat_identity();
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // forward parallel to up: pick any right perpendicular to forward
        r = glm::cross(std::abs(f.x) < 0.9f ? vec_right : vec_forward, f);
        // For f = (0, 1, 0) the first cross gives +Z and this one +X, so right stays the world's
        // right.
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion from_to_rotation(const Vector3& from, const Vector3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-9f || lt < 1e-9f)
        return quat_identity();
    return glm::rotation(from / lf, to / lt);
}

float angle_between(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot is dropped; the upper limit keeps
    // rounding from taking acos out of its domain.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Negating b keeps its rotation but puts it on the same side as a, so the blend takes the
    // short way.
    const Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + to * t);
}

Quaternion rotate_towards(const Quaternion& from, const Quaternion& to, float max_degrees) {
    float angle = angle_between(from, to);
    // Also keeps the division below away from zero. With 90 degrees to go and a limit of 30, t is
    // 1/3.
    if (angle < 1e-6f)
        return to;
    return glm::slerp(from, to, std::min(1.0f, max_degrees / angle));
}

}  // namespace eng
