/*
 * Declares a sphere collider that adds a centre and a radius to the Collider base.
 */
#pragma once
#include "engine/physics/collider.hpp"

namespace eng {

class SphereCollider final : public Collider {
    ENG_COMPONENT(SphereCollider)
    static void describe(ClassDescriber& d);

    Vector3 center() const { return center_; }
    void set_center(const Vector3& c);
    float radius() const { return radius_; }
    void set_radius(float r);  // negative is taken as positive

    ColliderShape shape() const override;

  private:
    Vector3 center_{0.0f};
    // Stays non-negative, because set_radius stores the absolute value.
    float radius_ = 0.5f;
};

}  // namespace eng
