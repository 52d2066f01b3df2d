#pragma once
#include "engine/math/vector.hpp"

namespace eng {

class Transform;

struct IkGoal {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float position_weight = 0.0f;  // 0..1
    float rotation_weight = 0.0f;  // 0..1
};

// Bends the chain upper -> middle -> end (e.g. shoulder, elbow, hand) so that the end reaches
// towards the goal's position by its position weight, as far as the bones' lengths allow, with
// the elbow kept on the side it bends to now; then turns the end towards the goal's rotation by
// its rotation weight. Weights of 0 leave the chain as it is.
void solve_two_bone_ik(Transform& upper, Transform& middle, Transform& end, const IkGoal& goal);

}  // namespace eng
