#pragma once
// The player's look speed: a drag across half the window's width turns the robot by
// `DegreesPerHalfWidth` (the preference "LookSensitivity", 180 unless the player chose
// otherwise). Sets the input's drag scale for the in-place turn of the ThirdPersonUserControl on
// the same object, which turns rotationSpeed degrees per unit of "Mouse X" per second.
#include "engine/core/behaviour.hpp"
#include "game/core/inspector_checks.hpp"

class LookSensitivity final : public eng::Behaviour {
    ENG_COMPONENT(LookSensitivity)
    static void describe(eng::ClassDescriber& d);

    static constexpr const char* pref_key = "LookSensitivity";
    static constexpr float default_degrees = 180.0f;
    static constexpr float min_degrees = 10.0f;
    static constexpr float max_degrees = 1080.0f;

    float DegreesPerHalfWidth = default_degrees;

    // The player's saved choice (the default when none), and storing one (clamped to
    // min..max) where no robot is there to apply it.
    static float Saved();
    static float Save(float degrees);

    void on_enable() override;
    // The player's choice, kept in the preferences (clamped to min..max).
    void SetDegreesPerHalfWidth(float degrees);

  private:
    void apply();
    InspectorChecks checks_;
};
