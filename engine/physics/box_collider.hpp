/*
 * Declares a box collider whose setters announce shape changes and whose shape is put together
 * anew from centre and size on each request.
 */
#pragma once
#include "engine/physics/collider.hpp"

namespace eng {

class BoxCollider final : public Collider {
    ENG_COMPONENT(BoxCollider)
    static void describe(ClassDescriber& d);

    Vector3 center() const { return center_; }
    void set_center(const Vector3& c);
    Vector3 size() const { return size_; }
    void set_size(const Vector3& s);  // negative components are taken as positive

    ColliderShape shape() const override;

  private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace eng
