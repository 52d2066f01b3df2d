#pragma once
// Rotations in degrees with the world's conventions: positive yaw (Y) turns forward towards right,
// positive pitch (X) looks down; Euler angles apply Z, then X, then Y and read back in 0..360.
#include "engine/math/vector.hpp"

namespace eng {

Quaternion euler(float x_deg, float y_deg, float z_deg);
inline Quaternion euler(const Vector3& deg) {
    return euler(deg.x, deg.y, deg.z);
}
// Euler angles of q in degrees, each in [0, 360).
Vector3 to_euler(const Quaternion& q);
Quaternion angle_axis(float angle_deg, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be. A zero
// forward gives the identity.
Quaternion look_rotation(const Vector3& forward, const Vector3& up = vec_up);
Quaternion from_to_rotation(const Vector3& from, const Vector3& to);
// Angle between two rotations in degrees (0..180).
float angle_between(const Quaternion& a, const Quaternion& b);
Quaternion rotate_towards(const Quaternion& from, const Quaternion& to, float max_degrees);
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
// Normalised linear blend the shortest way round; cheaper than slerp, t clamped to 0..1.
Quaternion nlerp(const Quaternion& a, const Quaternion& b, float t);
// Wraps an angle into [0, 360).
float wrap_degrees(float deg);

}  // namespace eng
