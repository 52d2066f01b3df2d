#pragma once
// The streak a swung blade or fist leaves: a ribbon behind its object that grows while emitting
// and fades out over `life_time` once emission stops. The ribbon is the object's TrailRenderer
// (added when missing), dressed from these settings when the component wakes and at each new swing.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"

namespace eng {

class TrailRenderer;

class MeleeWeaponTrail : public Behaviour {
    ENG_COMPONENT(MeleeWeaponTrail)
    static void describe(ClassDescriber& d);

    float life_time = 0.3f;  // seconds a point of the ribbon lives
    float width = 0.35f;     // at the weapon; the ribbon tapers to nothing
    Color color{1.0f, 0.85f, 0.45f, 0.9f};

    void awake() override;

    // Starting a swing begins a new ribbon; stopping lets the old one fade.
    void set_emit(bool on);
    bool emit() const { return emit_; }
    TrailRenderer* trail() const;

  private:
    void dress();
    Ref<TrailRenderer> trail_;
    bool emit_ = false;
};

}  // namespace eng
