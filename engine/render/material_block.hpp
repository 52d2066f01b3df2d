#pragma once
// A material's named properties compiled for drawing: each time a property changes the
// material fills its block again, so a draw reads fields and looks nothing up by name.
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/texture.hpp"

namespace eng {

struct MaterialBlock {
    Color color = colors::white;                   // "_Color"
    Color emission = colors::black;                // "_EmissionColor"
    float gloss = 0.1f;                            // "_Glossiness"
    TexturePtr main_texture;                       // "_MainTex"
    Vector4 uv_transform{1.0f, 1.0f, 0.0f, 0.0f};  // scale x, y; offset x, y
    int render_queue = 2000;
    bool transparent = false;
    bool lit = true;                     // not an unlit, interface, sprite, particle or sky shader
    bool additive = false;               // an "Additive" shader
    bool sky = false;                    // a "Skybox" shader, drawn from the fields below
    Color sky_top{0.23f, 0.45f, 0.85f};  // "_SkyColor"
    Color sky_horizon{0.78f, 0.86f, 0.95f};  // "_HorizonColor"
    Color sky_ground{0.36f, 0.33f, 0.30f};   // "_GroundColor"
    Color sun_color{1.0f, 0.95f, 0.85f};     // "_SunColor"
    float sun_size = 2.5f;                   // "_SunSize", degrees
    float exposure = 1.0f;                   // "_Exposure"

    // What a renderer without materials draws with.
    static const MaterialBlock& fallback();
};

}  // namespace eng
