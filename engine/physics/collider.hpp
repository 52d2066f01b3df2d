#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/math/vector.hpp"

namespace eng {

class Rigidbody;
struct ColliderState;
struct PhysicsAccess;

// Plain description of a collider's shape in its object's local space (before scale).
struct ColliderShape {
    enum class Kind { box, sphere, capsule, mesh };
    Kind kind = Kind::box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};                              // box
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.0f;                             // capsule, end to end
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<std::uint32_t>* indices = nullptr;
};

// A shape in the physics world. Off (disabled, or its object inactive) it is out of the world:
// no contacts, no query hits. Its object's layer is its collision group. A collider on an object
// with a Rigidbody moves with that body; one without is static unless moved by hand.
class Collider : public Behaviour {
    ENG_COMPONENT(Collider)
    static void describe(ClassDescriber& d);
    ~Collider() override;

    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger);
    // The body this collider moves with (on its object or above it), if any.
    Rigidbody* attached_rigidbody() const;
    // Whether the collider is in the physics world now.
    bool in_world() const;

    // World-space triangles of the shape (convex shapes as their hull), appended to the arrays.
    void append_world_triangles(std::vector<Vector3>& vertices,
                                std::vector<std::uint32_t>& indices) const;

    void on_enable() override;
    void on_disable() override;

    virtual ColliderShape shape() const = 0;

  protected:
    Collider();
    // Subclasses call this when a shape parameter changes.
    void shape_changed();

  private:
    friend struct PhysicsAccess;
    std::unique_ptr<ColliderState> state_;
    bool trigger_ = false;
};

}  // namespace eng
