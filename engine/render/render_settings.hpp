#pragma once
// Scene-wide lighting: ambient light, fog and the sky material the cameras clear with. Ambient
// light is one flat colour, or a hemisphere: the sky's colour on surfaces facing up, the
// ground's on surfaces facing down, blended between, so no surface the sun misses goes black.
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/render/material.hpp"

namespace eng {

class Light;

enum class FogMode { linear, exponential, exponential_squared };
enum class AmbientMode { flat, hemisphere };

struct RenderSettings {
    AmbientMode ambient_mode = AmbientMode::flat;
    Color ambient_light{0.2f, 0.2f, 0.2f, 1.0f};  // flat
    Color ambient_sky_color{0.45f, 0.52f, 0.62f, 1.0f};
    Color ambient_ground_color{0.3f, 0.27f, 0.23f, 1.0f};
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
