#pragma once
// A light source; the game lights its scenes with one directional sun.
#include "engine/core/behaviour.hpp"
#include "engine/math/color.hpp"

namespace eng {

enum class LightType { directional, point, spot };
enum class LightShadows { none, hard, soft };

class Light final : public Behaviour {
    ENG_COMPONENT(Light)
    static void describe(ClassDescriber& d);

    void on_enable() override;
    void on_disable() override;

    LightType type = LightType::directional;
    Color color = colors::white;
    float intensity = 1.0f;
    float range = 10.0f;       // point and spot
    float spot_angle = 30.0f;  // degrees
    LightShadows shadows = LightShadows::none;
    float shadow_strength = 1.0f;

    // The direction light travels (the transform's forward).
    Vector3 direction() const;
};

}  // namespace eng
