#pragma once
// Jolts its object in x and y by random points of radius `shakeAmount` every frame while
// `shakeTimer` is not negative. The jolts add up; nothing returns the object. With the
// player's reduced camera shake a request shakes a quarter as far.
#include "engine/core/behaviour.hpp"

class ShakeObject : public eng::Behaviour {
    ENG_COMPONENT(ShakeObject)
    static void describe(eng::ClassDescriber& d);
    // After the follow camera has placed the rig in the same frame, so a jolt is seen even while
    // the rig follows the robot.
    static constexpr int execution_order = 100;

    // The part of a shake kept when the player chose reduced camera shake.
    static constexpr float reduced_shake = 0.25f;

    float shakeTimer = 0.0f;
    float shakeAmount = 0.0f;

    void late_update() override;

    // A new request replaces a running one.
    void ShakeCamera(float shakePower, float shakeDuration);
};
