#pragma once
#include <vector>

#include "engine/math/vector.hpp"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// One point of a solid contact, seen from the object receiving the hook.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};     // points from the other collider towards this one
    float separation = 0.0f;  // negative when the shapes overlap
    Collider* this_collider = nullptr;
    Collider* other_collider = nullptr;
};

// What on_collision_enter receives: the other side of a solid contact that began in the last step.
// Pointers are valid for the duration of the hook.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    GameObject* game_object = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relative_velocity{0.0f};  // the other's velocity minus this one's
    Vector3 impulse{0.0f};            // total impulse the solver applied to this side
};

}  // namespace eng
