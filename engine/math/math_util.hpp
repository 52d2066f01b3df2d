#pragma once
// Scalar, angle and vector functions with the behaviour games expect. Angles are in degrees.
#include <limits>

#include "engine/math/vector.hpp"

namespace eng {

inline constexpr float infinity = std::numeric_limits<float>::infinity();

float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to 0..1
float lerp_unclamped(float a, float b, float t);
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float inverse_lerp(float a, float b, float v);
// 0 up to a, 1 from b, and an S-curve between them (Hermite smoothstep).
float smoothstep(float a, float b, float x);
// Steps from current towards target by at most max_delta, never past it.
float move_towards(float current, float target, float max_delta);
Vector3 move_towards(const Vector3& current, const Vector3& target, float max_delta);

// t wrapped into [0, length).
float repeat(float t, float length);
// t bounced back and forth between 0 and length.
float ping_pong(float t, float length);
// Shortest signed turn from current to target, in (-180, 180].
float delta_angle(float current, float target);
// Like lerp, but the shortest way round (t clamped to 0..1).
float lerp_angle(float a, float b, float t);
float move_towards_angle(float current, float target, float max_delta);
// Equal within a relative tolerance of about a millionth.
bool approximately(float a, float b);
float sign(float v);  // 1 for zero and positive values, -1 for negative ones

// Critically damped spring towards target, reaching it in about smooth_time seconds and never
// overshooting. `velocity` is the caller's state, read and written each call. A delta_time of 0
// (time scale 0) leaves both value and velocity as they are.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed = infinity);
Vector3 smooth_damp(const Vector3& current, const Vector3& target, Vector3& velocity,
                    float smooth_time, float delta_time, float max_speed = infinity);
// smooth_damp the shortest way round: following 350 from 0 turns 10 degrees down, not 350 up.
// The result is not wrapped, so it stays continuous for the caller.
float smooth_damp_angle(float current, float target, float& velocity, float smooth_time,
                        float delta_time, float max_speed = infinity);

// Angle between two directions in degrees (0..180); 0 when either is zero.
float angle_between(const Vector3& from, const Vector3& to);
// angle_between, negative when the turn from `from` to `to` is clockwise about axis.
float signed_angle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 project(const Vector3& v, const Vector3& on_normal);
Vector3 project_on_plane(const Vector3& v, const Vector3& plane_normal);
Vector3 clamp_magnitude(const Vector3& v, float max_length);
float distance(const Vector3& a, const Vector3& b);

}  // namespace eng
