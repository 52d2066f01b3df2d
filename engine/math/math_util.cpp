/*
 * Interpolates, steps, wraps and damps numbers, angles and vectors, with the larger functions
 * built from the small ones. The angle functions first reduce a difference to a signed turn
 * through delta_angle and apply that to the starting angle, so their results can lie outside
 * 0..360. Both smooth_damp overloads share one spring step and keep no state here: the velocity
 * lives with the caller between calls.
 */
#include "engine/math/math_util.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float lerp_unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float lerp(float a, float b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}

// Also works with a above b: a = 10, b = 0, v = 7.5 gives -2.5 / -10 = 0.25.
float inverse_lerp(float a, float b, float v) {
    if (a == b)
        return 0.0f;
    return clamp01((v - a) / (b - a));
}

float smoothstep(float a, float b, float x) {
    const float t = inverse_lerp(a, b, x);
    return t * t * (3.0f - 2.0f * t);
}

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta)
        return target;
    return current + sign(target - current) * max_delta;
}

Vector3 move_towards(const Vector3& current, const Vector3& target, float max_delta) {
    Vector3 to = target - current;
    float dist = glm::length(to);
    // The zero test matters for a negative max_delta, where the first test fails and the division
    // below would be by zero.
    if (dist <= max_delta || dist == 0.0f)
        return target;
    return current + to / dist * max_delta;
}

// Flooring instead of truncating brings negative t into range: -30 over a length of 360 becomes
// -30 + 360 = 330. length must be above zero.
float repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t.
    return r >= length ? 0.0f : std::max(r, 0.0f);
}

// With length 3, t = 4 is on the way back and gives 3 - |4 - 3| = 2.
float ping_pong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

// From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
float delta_angle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float lerp_angle(float a, float b, float t) {
    return a + delta_angle(a, b) * clamp01(t);
}

// From 350 to 10 with max_delta 5, d is 20 and the step heads for 370, giving 355. Inside the
// limit the caller's own target comes back, but a d equal to max_delta goes on to return current +
// d, here 370.
float move_towards_angle(float current, float target, float max_delta) {
    float d = delta_angle(current, target);
    if (-max_delta < d && d < max_delta)
        return target;
    return move_towards(current, current + d, max_delta);
}

bool approximately(float a, float b) {
    float scale = std::max(std::abs(a), std::abs(b));
    // The second term is a floor for values near zero: two zeros have a relative tolerance of 0,
    // and 0 < 0 would call them different.
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
}

float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

namespace {

// The spring's coefficients for one step: omega and the decay factor exp(-omega * dt), the
// latter by its usual cubic approximation.
struct Spring {
    float omega;
    float decay;
};

// smooth_time 0.5 and delta_time 0.02 give omega 4, x 0.08 and a decay of about 0.923.
Spring spring(float smooth_time, float delta_time) {
    float omega = 2.0f / smooth_time;
    float x = omega * delta_time;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed) {
    if (delta_time <= 0.0f)
        return current;
    // Keeps omega finite when smooth_time is zero or negative.
    smooth_time = std::max(0.0001f, smooth_time);
    Spring s = spring(smooth_time, delta_time);
    float max_change = std::max(max_speed, 0.0f) * smooth_time;
    // Limits speed by limiting the distance the spring sees: max_speed 10 and smooth_time 0.5 let
    // it pull from at most 5 units away.
    float change = std::clamp(current - target, -max_change, max_change);
    // Kept because target is moved closer below, while overshoot must be judged against the real
    // one.
    float goal = target;
    target = current - change;
    float temp = (velocity + s.omega * change) * delta_time;
    velocity = (velocity - s.omega * temp) * s.decay;
    float out = target + (change + temp) * s.decay;
    if ((goal - current > 0.0f) == (out > goal)) {  // went past the goal: stop on it
        out = goal;
        velocity = 0.0f;
    }
    return out;
}

Vector3 smooth_damp(const Vector3& current, const Vector3& target, Vector3& velocity,
                    float smooth_time, float delta_time, float max_speed) {
    if (delta_time <= 0.0f)
        return current;
    smooth_time = std::max(0.0001f, smooth_time);
    Spring s = spring(smooth_time, delta_time);
    // Limits the length, not each axis, so the direction of travel is kept.
    Vector3 change = clamp_magnitude(current - target, std::max(max_speed, 0.0f) * smooth_time);
    Vector3 goal = target;
    Vector3 moved_target = current - change;
    Vector3 temp = (velocity + s.omega * change) * delta_time;
    velocity = (velocity - s.omega * temp) * s.decay;
    Vector3 out = moved_target + (change + temp) * s.decay;
    // Positive when out lies beyond the plane through the goal at right angles to the approach.
    if (glm::dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        velocity = vec_zero;
    }
    return out;
}

float smooth_damp_angle(float current, float target, float& velocity, float smooth_time,
                        float delta_time, float max_speed) {
    return smooth_damp(current, current + delta_angle(current, target), velocity, smooth_time,
                       delta_time, max_speed);
}

float angle_between(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f)
        return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

float signed_angle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Exact opposites have a zero cross product, for which sign gives 1, so they read as +180.
    return angle_between(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

// on_normal need not be unit length, since its squared length is divided out; one close to zero
// gives the zero vector.
Vector3 project(const Vector3& v, const Vector3& on_normal) {
    float sqr = glm::dot(on_normal, on_normal);
    if (sqr < 1e-15f)
        return vec_zero;
    return on_normal * (glm::dot(v, on_normal) / sqr);
}

Vector3 project_on_plane(const Vector3& v, const Vector3& plane_normal) {
    return v - project(v, plane_normal);
}

Vector3 clamp_magnitude(const Vector3& v, float max_length) {
    float sqr = glm::dot(v, v);
    if (sqr <= max_length * max_length)
        return v;
    // sqr is above max_length squared here, so the root cannot be zero.
    return v * (max_length / std::sqrt(sqr));
}

float distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

}  // namespace eng
