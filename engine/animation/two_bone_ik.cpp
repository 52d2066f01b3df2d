/*
 * Poses a two-bone chain in closed form. The law of cosines places the elbow, the upper bone turns
 * to it, and the middle bone then swings the end to the reachable target. The end's rotation is
 * blended last, since turning the bones above it carries it along.
 */
#include "engine/animation/two_bone_ik.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/math/rotation.hpp"

namespace eng {

namespace {

constexpr float tiny = 1e-5f;

// Unit vector across `dir` pointing where `hint` leans; any perpendicular when it leans nowhere.
Vector3 perpendicular(const Vector3& dir, const Vector3& hint) {
    Vector3 p = hint - dir * glm::dot(hint, dir);
    if (glm::length(p) > tiny)
        return glm::normalize(p);
    // An axis nearly parallel to `dir` would make the cross product vanish.
    Vector3 axis = std::abs(dir.y) < 0.9f ? vec_up : vec_right;
    return glm::normalize(glm::cross(dir, axis));
}

}  // namespace

void solve_two_bone_ik(Transform& upper, Transform& middle, Transform& end, const IkGoal& goal) {
    float pw = std::clamp(goal.position_weight, 0.0f, 1.0f);
    float rw = std::clamp(goal.rotation_weight, 0.0f, 1.0f);
    if (pw > 0.0f) {
        Vector3 a = upper.position(), b = middle.position(), c = end.position();
        Vector3 target = glm::mix(c, goal.position, pw);
        float l1 = glm::length(b - a), l2 = glm::length(c - b);
        float dist = glm::length(target - a);
        if (l1 > tiny && l2 > tiny && dist > tiny) {
            Vector3 dir = (target - a) / dist;
            // Keeps the three sides a real triangle: bones of 3 and 4 with a target 10 away give d
            // just under 7, almost straight.
            float d = std::clamp(dist, std::abs(l1 - l2) + tiny, l1 + l2 - tiny);
            // With bones of 3 and 4 and d = 5 this is (9 + 25 - 16) / 30 = 0.6, so sin_a is 0.8.
            float cos_a = std::clamp((l1 * l1 + d * d - l2 * l2) / (2.0f * l1 * d), -1.0f, 1.0f);
            float sin_a = std::sqrt(std::max(0.0f, 1.0f - cos_a * cos_a));
            // The elbow's present offset from the shoulder-hand line gives the side to bend to.
            Vector3 reach = c - a;
            Vector3 along = glm::length(reach) > tiny ? glm::normalize(reach) : dir;
            Vector3 bend = perpendicular(dir, (b - a) - along * glm::dot(b - a, along));
            Vector3 elbow = a + l1 * (cos_a * dir + sin_a * bend);
            upper.set_rotation(from_to_rotation(b - a, elbow - a) * upper.rotation());
            // Read afresh, because turning the upper bone has moved the joints below it.
            Vector3 b_now = middle.position();
            Vector3 hand = a + d * dir;
            middle.set_rotation(from_to_rotation(end.position() - b_now, hand - b_now) *
                                middle.rotation());
        }
    }
    if (rw > 0.0f)
        end.set_rotation(glm::slerp(end.rotation(), glm::normalize(goal.rotation), rw));
}

}  // namespace eng
