#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/vector.hpp"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

// A set of layers, bit i for layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask all_layers = ~LayerMask{0};
inline constexpr int layer_count = 32;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { collide, ignore };

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  // valid until the end of the frame at least

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// Queries and settings of the current world's physics. Queries see every change made so far
// (objects moved by hand, colliders switched on or off) without waiting for the next step.
class Physics {
  public:
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within `max_distance`; a zero direction hits nothing.
    static std::optional<RaycastHit> raycast(
        const Vector3& origin, const Vector3& direction, float max_distance = infinity,
        LayerMask mask = all_layers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::collide);
    // Every collider the ray crosses, nearest first, one hit each.
    static std::vector<RaycastHit> raycast_all(
        const Vector3& origin, const Vector3& direction, float max_distance = infinity,
        LayerMask mask = all_layers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::collide);
    // The first collider a sphere swept along the ray touches; colliders the sphere already
    // overlaps at `origin` are not reported.
    static std::optional<RaycastHit> sphere_cast(
        const Vector3& origin, float radius, const Vector3& direction,
        float max_distance = infinity, LayerMask mask = all_layers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::collide);
    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> overlap_sphere(
        const Vector3& center, float radius, LayerMask mask = all_layers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::collide);

    static Vector3 gravity();
    static void set_gravity(const Vector3& g);
    // The layer collision matrix: whether colliders on layers a and b pass through each other.
    static void ignore_layer_collision(int a, int b, bool ignore = true);
    static bool get_ignore_layer_collision(int a, int b);
};

}  // namespace eng
