#pragma once
#include "engine/core/behaviour.hpp"

namespace eng {

// Marks its object and the objects below it as static geometry the navigation mesh is baked from:
// their colliders go into the bake with this area type (a nearer mark below overrides it).
class NavigationStatic final : public Behaviour {
    ENG_COMPONENT(NavigationStatic)
    static void describe(ClassDescriber& d);

    int area() const { return area_; }
    void set_area(int area);  // 0..15; others are refused with an error

  private:
    int area_ = 0;
};

}  // namespace eng
