#pragma once
// Scene-wide lighting: ambient light, fog and the sky material the cameras clear with.
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/render/material.hpp"

namespace eng {

class Light;

enum class FogMode { linear, exponential, exponential_squared };

struct RenderSettings {
    Color ambient_light{0.2f, 0.2f, 0.2f, 1.0f};
    float ambient_intensity = 1.0f;
    bool fog = false;
    Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fog_mode = FogMode::exponential_squared;
    float fog_density = 0.01f;
    float fog_start_distance = 0.0f;
    float fog_end_distance = 300.0f;
    // The current sky ("Skybox/..." shader); null clears with the cameras' colour.
    MaterialPtr skybox;
    Ref<Light> sun;

    // The current world's settings.
    static RenderSettings& current();
};

}  // namespace eng
