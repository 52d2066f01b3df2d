#include "game/content/direction_arrows.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite_atlas.hpp"
#include "engine/render/texture.hpp"

namespace direction_arrows {

namespace {

constexpr int pixels = 64;
constexpr int samples = 4;  // per side of a pixel, for smooth edges at any heading
constexpr float step_degrees = 360.0f / headings;

// The arrow pointing right in the unit square centred on the origin: a head and a shaft.
bool inside(float x, float y) {
    const bool head = x >= 0.06f && x <= 0.46f && std::abs(y) <= (0.46f - x) * 1.05f;
    const bool shaft = x >= -0.42f && x < 0.08f && std::abs(y) <= 0.11f;
    return head || shaft;
}

eng::TexturePtr draw(int step) {
    const float a = static_cast<float>(step) * step_degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    auto tex = std::make_shared<eng::Texture>("Arrow " + std::to_string(step), pixels, pixels,
                                              eng::colors::clear);
    for (int py = 0; py < pixels; ++py)
        for (int px = 0; px < pixels; ++px) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const float x = (px + (sx + 0.5f) / samples) / pixels - 0.5f;
                    const float y = (py + (sy + 0.5f) / samples) / pixels - 0.5f;
                    // Turned back by the heading, the point meets the arrow pointing right.
                    hits += inside(c * x + s * y, -s * x + c * y) ? 1 : 0;
                }
            if (hits > 0)
                tex->set_pixel(px, py,
                               {1.0f, 1.0f, 1.0f, static_cast<float>(hits) / (samples * samples)});
        }
    return tex;
}

int step_of(float degrees) {
    const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    return static_cast<int>(std::lround(wrapped / step_degrees)) % headings;
}

// Each heading's sprite, looked up once: the arrow is chosen every frame.
const std::array<eng::SpritePtr, headings>& arrows() {
    static const std::array<eng::SpritePtr, headings> sprites = [] {
        std::vector<std::pair<std::string, eng::TexturePtr>> images;
        for (int i = 0; i < headings; ++i)
            images.emplace_back("Arrow " + std::to_string(i), draw(i));
        const eng::SpriteAtlasPtr atlas =
            eng::SpriteAtlas::pack("Direction Arrows", images, 2, 1024);
        std::array<eng::SpritePtr, headings> each;
        for (int i = 0; i < headings; ++i)
            each[static_cast<std::size_t>(i)] = atlas->get_sprite("Arrow " + std::to_string(i));
        return each;
    }();
    return sprites;
}

}  // namespace

eng::SpritePtr towards(float degrees) {
    return arrows()[static_cast<std::size_t>(step_of(degrees))];
}

}  // namespace direction_arrows
