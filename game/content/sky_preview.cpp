#include "game/content/sky_preview.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/texture.hpp"
#include "game/content/sky_presets.hpp"

namespace {

constexpr float horizon_height = 0.34f;  // of the picture, from the bottom

eng::Color mix(const eng::Color& a, const eng::Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (1.0f - t) + b * t;
}

// A fixed scatter of points in 0..1, the same for every picture.
float hash(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float luminance(const eng::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

eng::Color opaque(eng::Color c) {
    c.a = 1.0f;
    return c;
}

}  // namespace

eng::SpritePtr sky_preview(const SkyPreset& preset, int width, int height) {
    const eng::Material& sky = *preset.material;
    const eng::Color top = sky.get_color("_SkyColor");
    const eng::Color horizon = sky.get_color("_HorizonColor");
    const eng::Color sun = sky.get_color("_SunColor");
    const float exposure = sky.has_float("_Exposure") ? sky.get_float("_Exposure") : 1.0f;
    // The ground as the preset lights it: what the ambient light from below and the sun give it.
    const eng::Color lit_ground =
        preset.ambient_ground * preset.ambient_intensity +
        preset.sun_color * (0.35f * preset.sun_intensity *
                            std::max(std::sin(glm::radians(preset.sun_angles.x)), 0.0f));
    const eng::Color ground = opaque(mix(lit_ground, preset.fog_color, 0.25f));

    // The whole horizon squeezed across the picture, so the sun is always in it: bearing
    // across, height up.
    const float sun_x = 0.5f + 0.8f * std::remainder(preset.sun_angles.y, 360.0f) / 360.0f;
    const float sun_y = horizon_height + (1.0f - horizon_height) * preset.sun_angles.x / 70.0f;
    const float size = sky.has_float("_SunSize") ? sky.get_float("_SunSize") : 2.0f;
    const float sun_radius = 0.035f + 0.012f * size;

    // A sky dark enough shows its stars.
    const float starlight = std::clamp(1.0f - luminance(top) * 8.0f, 0.0f, 1.0f);

    auto tex = std::make_shared<eng::Texture>(preset.name + " Preview", width, height);
    tex->wrap = eng::WrapMode::clamp;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            if (v < horizon_height) {
                // Darker towards the viewer, fading into the horizon's haze far off.
                const float near = 1.0f - v / horizon_height;
                tex->set_pixel(x, y, mix(ground, ground * 0.6f, near * near));
                continue;
            }
            const float up = (v - horizon_height) / (1.0f - horizon_height);
            eng::Color c = mix(horizon, top, std::pow(up, 0.6f)) * exposure;
            const float d = std::hypot((u - sun_x) * aspect, v - sun_y) / sun_radius;
            if (starlight > 0.0f && hash(x, y) > 0.993f)
                c = mix(c, eng::colors::white, starlight * up * hash(y, x));
            if (d < 1.0f)
                c = mix(c, sun, 1.0f);
            else
                c = mix(c, sun, 0.35f * std::exp(-(d - 1.0f) * 1.5f));  // the glow round it
            tex->set_pixel(x, y, opaque(c));
        }
    }
    return eng::Sprite::create(preset.name, tex);
}
