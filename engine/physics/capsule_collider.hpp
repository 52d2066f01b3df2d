#pragma once
#include "engine/physics/collider.hpp"

namespace eng {

// A capsule along one local axis; `height` is end to end, caps included.
class CapsuleCollider final : public Collider {
    ENG_COMPONENT(CapsuleCollider)
    static void describe(ClassDescriber& d);

    Vector3 center() const { return center_; }
    void set_center(const Vector3& c);
    float radius() const { return radius_; }
    void set_radius(float r);
    float height() const { return height_; }
    void set_height(float h);
    int direction() const { return direction_; }
    void set_direction(int axis);  // 0 x, 1 y, 2 z; others are refused with an error

    ColliderShape shape() const override;

  private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
