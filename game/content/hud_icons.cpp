/*
 * Draws the icon set from formulas and hands out sprites by name. Small functions return closures
 * that measure the signed distance from a point to a shape, and join and cut combine them into the
 * icons of one table. The first call of atlas() or get() runs the whole chain: the table is built,
 * each icon is sampled into its own texture, and the textures are packed together. Later calls
 * only look up the finished atlas, which lives as long as the process.
 */
#include "game/content/hud_icons.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.hpp"

using eng::Vector2;

namespace hud_icons {

namespace {

// Side of each icon's square texture; a stroke 0.05 wide covers 0.05 * 128 = 6.4 pixels.
constexpr int icon_pixels = 128;

// Signed distances in the unit square: negative inside.
using Shape = std::function<float(Vector2)>;

Shape circle(Vector2 c, float r) {
    return [=](Vector2 p) { return glm::length(p - c) - r; };
}
// The radius runs to the middle of the stroke, so a ring of radius 0.44 and width 0.07 covers
// distances 0.405 to 0.475 from its centre.
Shape ring(Vector2 c, float r, float width) {
    return [=](Vector2 p) { return std::abs(glm::length(p - c) - r) - width / 2.0f; };
}
// A bar from a to b with round ends.
Shape bar(Vector2 a, Vector2 b, float width) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a;
        // Position of the nearest point along the segment, 0 at a and 1 at b. The clamp is what
        // rounds the ends: beyond them the distance is taken to the end point itself. The ends
        // must differ, or this divides by zero.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + t * ab)) - width / 2.0f;
    };
}
// Takes half sizes, so {0.07, 0.22} gives a box 0.14 wide and 0.44 high.
Shape box(Vector2 c, Vector2 half) {
    return [=](Vector2 p) {
        const Vector2 d = glm::abs(p - c) - half;
        // The first term is the distance from outside and is zero inside; the second is the
        // negative depth inside and zero outside. At the centre of a box with half sizes {0.07,
        // 0.22} the result is 0 - 0.07, the way to the nearest side.
        return glm::length(glm::max(d, Vector2{0.0f})) + std::min(std::max(d.x, d.y), 0.0f);
    };
}
// A convex polygon, corners counter-clockwise.
Shape polygon(std::vector<Vector2> corners) {
    return [corners = std::move(corners)](Vector2 p) {
        float outside = -1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const Vector2 edge = glm::normalize(b - a);
            // The edge turned a quarter clockwise, which points outward only for counter-clockwise
            // corners: a bottom edge running along (1, 0) gives (0, -1). With the corners reversed
            // the interior would read as positive. The largest distance over the edges decides, so
            // a point is inside only when it is behind all of them.
            const Vector2 out{edge.y, -edge.x};
            outside = std::max(outside, glm::dot(p - a, out));
        }
        return outside;
    };
}
// The nearest part wins, so overlapping parts merge without a seam. An empty list stays at 1e9 and
// draws nothing.
Shape join(std::vector<Shape> parts) {
    return [parts = std::move(parts)](Vector2 p) {
        float d = 1e9f;
        for (const Shape& s : parts)
            d = std::min(d, s(p));
        return d;
    };
}

// `shape` with `hole` taken out of it.
Shape cut(Shape shape, Shape hole) {
    // Negating the hole's distance turns its inside into outside, and the maximum keeps only
    // points that are in the shape and not in the hole. Order matters when nesting: parts joined
    // after a cut are not cut.
    return [=](Vector2 p) { return std::max(shape(p), -hole(p)); };
}

// The name is not copied, so it must outlive the icon; the table uses string literals.
struct Icon {
    const char* name;
    Shape shape;
};

// Names are the keys that get() looks up, so renaming one breaks its callers. Coordinates have y
// up, and shapes should stay within 0 to 1, as anything beyond is not sampled. In "Gift" the cut
// is applied to lid and box together, so one slit 0.07 wide runs through both, while the two bow
// rings are joined afterwards and stay whole.
std::vector<Icon> icon_table() {
    const Vector2 mid{0.5f, 0.5f};
    return {
        {"Disc", circle(mid, 0.48f)},
        {"Ring", ring(mid, 0.44f, 0.07f)},
        {"Pause", join({box({0.36f, 0.5f}, {0.07f, 0.22f}), box({0.64f, 0.5f}, {0.07f, 0.22f})})},
        {"Close",
         join({bar({0.3f, 0.3f}, {0.7f, 0.7f}, 0.11f), bar({0.3f, 0.7f}, {0.7f, 0.3f}, 0.11f)})},
        {"Jump",
         join({polygon({{0.5f, 0.86f}, {0.2f, 0.54f}, {0.8f, 0.54f}}),
               box({0.5f, 0.42f}, {0.09f, 0.14f}), bar({0.24f, 0.16f}, {0.76f, 0.16f}, 0.07f)})},
        {"Fire",
         join({ring(mid, 0.26f, 0.07f), circle(mid, 0.06f), bar({0.5f, 0.06f}, {0.5f, 0.3f}, 0.07f),
               bar({0.5f, 0.7f}, {0.5f, 0.94f}, 0.07f), bar({0.06f, 0.5f}, {0.3f, 0.5f}, 0.07f),
               bar({0.7f, 0.5f}, {0.94f, 0.5f}, 0.07f)})},
        {"Coin", join({ring(mid, 0.4f, 0.1f), box(mid, {0.06f, 0.2f})})},
        {"Back", join({polygon({{0.16f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}}),
                       box({0.64f, 0.5f}, {0.2f, 0.09f})})},
        {"Lock", join({ring({0.5f, 0.6f}, 0.19f, 0.08f), box({0.5f, 0.34f}, {0.28f, 0.21f})})},
        {"Flag", join({bar({0.26f, 0.08f}, {0.26f, 0.92f}, 0.08f),
                       polygon({{0.3f, 0.9f}, {0.3f, 0.5f}, {0.84f, 0.7f}})})},
        {"Shield", polygon({{0.5f, 0.06f},
                            {0.86f, 0.4f},
                            {0.86f, 0.84f},
                            {0.5f, 0.94f},
                            {0.14f, 0.84f},
                            {0.14f, 0.4f}})},
        {"Pin", join({ring({0.5f, 0.64f}, 0.2f, 0.12f),
                      polygon({{0.5f, 0.06f}, {0.68f, 0.5f}, {0.32f, 0.5f}})})},
        // The coin store and its goods.
        {"Cart",
         join({polygon({{0.14f, 0.74f}, {0.86f, 0.74f}, {0.76f, 0.4f}, {0.26f, 0.4f}}),
               bar({0.06f, 0.84f}, {0.16f, 0.84f}, 0.07f),
               bar({0.16f, 0.84f}, {0.28f, 0.3f}, 0.07f), bar({0.28f, 0.3f}, {0.78f, 0.3f}, 0.07f),
               circle({0.34f, 0.16f}, 0.07f), circle({0.72f, 0.16f}, 0.07f)})},
        {"Robot", join({cut(box({0.5f, 0.56f}, {0.26f, 0.2f}),
                            join({circle({0.4f, 0.6f}, 0.06f), circle({0.6f, 0.6f}, 0.06f),
                                  box({0.5f, 0.45f}, {0.1f, 0.025f})})),
                        bar({0.5f, 0.76f}, {0.5f, 0.9f}, 0.05f), circle({0.5f, 0.92f}, 0.05f),
                        box({0.5f, 0.22f}, {0.18f, 0.1f}), box({0.18f, 0.56f}, {0.04f, 0.1f}),
                        box({0.82f, 0.56f}, {0.04f, 0.1f})})},
        {"NoAds", join({ring(mid, 0.38f, 0.08f), bar({0.24f, 0.24f}, {0.76f, 0.76f}, 0.08f)})},
        // The daily reward calendar.
        {"Coins",
         join({bar({0.1f, 0.2f}, {0.42f, 0.2f}, 0.11f), bar({0.1f, 0.36f}, {0.42f, 0.36f}, 0.11f),
               bar({0.1f, 0.52f}, {0.42f, 0.52f}, 0.11f), ring({0.7f, 0.56f}, 0.24f, 0.08f),
               box({0.7f, 0.56f}, {0.04f, 0.12f})})},
        {"Unlock",
         join({cut(ring({0.36f, 0.66f}, 0.17f, 0.08f), box({0.52f, 0.56f}, {0.1f, 0.12f})),
               box({0.56f, 0.3f}, {0.28f, 0.2f})})},
        {"Tick", join({bar({0.18f, 0.52f}, {0.4f, 0.28f}, 0.13f),
                       bar({0.4f, 0.28f}, {0.84f, 0.76f}, 0.13f)})},
        {"Gift",
         join({cut(join({box({0.5f, 0.3f}, {0.32f, 0.22f}), box({0.5f, 0.6f}, {0.38f, 0.07f})}),
                   box({0.5f, 0.45f}, {0.035f, 0.4f})),
               ring({0.4f, 0.78f}, 0.09f, 0.05f), ring({0.6f, 0.78f}, 0.09f, 0.05f)})},
        {"Left", join({bar({0.62f, 0.2f}, {0.34f, 0.5f}, 0.13f),
                       bar({0.34f, 0.5f}, {0.62f, 0.8f}, 0.13f)})},
        {"Right", join({bar({0.38f, 0.2f}, {0.66f, 0.5f}, 0.13f),
                        bar({0.66f, 0.5f}, {0.38f, 0.8f}, 0.13f)})},
        // The fighting controls.
        {"Fist",
         join({box({0.52f, 0.42f}, {0.2f, 0.17f}), circle({0.38f, 0.62f}, 0.08f),
               circle({0.52f, 0.64f}, 0.08f), circle({0.66f, 0.62f}, 0.08f),
               bar({0.3f, 0.48f}, {0.22f, 0.62f}, 0.11f), box({0.52f, 0.18f}, {0.14f, 0.08f})})},
        {"Scope",
         join({ring(mid, 0.34f, 0.06f), bar({0.5f, 0.1f}, {0.5f, 0.38f}, 0.05f),
               bar({0.5f, 0.62f}, {0.5f, 0.9f}, 0.05f), bar({0.1f, 0.5f}, {0.38f, 0.5f}, 0.05f),
               bar({0.62f, 0.5f}, {0.9f, 0.5f}, 0.05f)})},
        {"Star", join({polygon({{0.5f, 0.9f}, {0.16f, 0.32f}, {0.84f, 0.32f}}),
                       polygon({{0.5f, 0.12f}, {0.84f, 0.68f}, {0.16f, 0.68f}})})},
        {"Diamond", polygon({{0.5f, 0.94f}, {0.06f, 0.5f}, {0.5f, 0.06f}, {0.94f, 0.5f}})},
        {"Orb", join({circle(mid, 0.2f), ring(mid, 0.36f, 0.05f)})},
        {"Rocket", join({box({0.5f, 0.45f}, {0.09f, 0.22f}),
                         polygon({{0.5f, 0.9f}, {0.41f, 0.67f}, {0.59f, 0.67f}}),
                         polygon({{0.41f, 0.4f}, {0.41f, 0.2f}, {0.26f, 0.14f}}),
                         polygon({{0.59f, 0.4f}, {0.74f, 0.14f}, {0.59f, 0.2f}})})},
        {"Car", join({box({0.5f, 0.42f}, {0.38f, 0.1f}),
                      polygon({{0.3f, 0.52f}, {0.7f, 0.52f}, {0.6f, 0.68f}, {0.38f, 0.68f}}),
                      circle({0.3f, 0.3f}, 0.1f), circle({0.7f, 0.3f}, 0.1f)})},
        {"Snake",
         join({bar({0.14f, 0.26f}, {0.36f, 0.46f}, 0.1f), bar({0.36f, 0.46f}, {0.56f, 0.3f}, 0.1f),
               bar({0.56f, 0.3f}, {0.74f, 0.54f}, 0.1f), circle({0.78f, 0.62f}, 0.11f)})},
        {"Stomp",
         join({polygon({{0.5f, 0.34f}, {0.28f, 0.6f}, {0.72f, 0.6f}}),
               box({0.5f, 0.74f}, {0.08f, 0.16f}), bar({0.12f, 0.2f}, {0.88f, 0.2f}, 0.07f),
               bar({0.2f, 0.36f}, {0.12f, 0.46f}, 0.05f),
               bar({0.8f, 0.36f}, {0.88f, 0.46f}, 0.05f)})},
        {"Clock", join({ring(mid, 0.38f, 0.08f), bar(mid, {0.5f, 0.76f}, 0.08f),
                        bar(mid, {0.68f, 0.5f}, 0.08f)})},
        {"Drop", join({circle({0.5f, 0.38f}, 0.26f),
                       polygon({{0.5f, 0.92f}, {0.275f, 0.51f}, {0.725f, 0.51f}})})},
    };
}

// Samples the icon's distance once per pixel and stores it as the alpha of a white pixel.
eng::TexturePtr rasterise(const Icon& icon) {
    auto tex =
        std::make_shared<eng::Texture>(icon.name, icon_pixels, icon_pixels, eng::colors::clear);
    const float px = static_cast<float>(icon_pixels);
    for (int y = 0; y < icon_pixels; ++y)
        for (int x = 0; x < icon_pixels; ++x) {
            // Samples at pixel centres: with 128 pixels, x runs from 0.5 / 128 to 127.5 / 128,
            // which keeps the picture symmetric about 0.5. Row 0 is the bottom of the unit square.
            const Vector2 p{(static_cast<float>(x) + 0.5f) / px,
                            (static_cast<float>(y) + 0.5f) / px};
            // One pixel of soft edge keeps the outline smooth at any size.
            const float coverage = std::clamp(0.5f - icon.shape(p) * px, 0.0f, 1.0f);
            // Multiplying by px turns the distance into pixels: on the outline coverage is 0.5,
            // half a pixel inside it reaches 1, and half a pixel outside it reaches 0. Pixels at 0
            // are skipped because the texture starts out clear.
            if (coverage > 0.0f)
                tex->set_pixel(x, y, {1.0f, 1.0f, 1.0f, coverage});
        }
    return tex;
}

}  // namespace

const eng::SpriteAtlasPtr& atlas() {
    // A function static, so the drawing and packing run once, on first use, and the returned
    // reference stays valid afterwards.
    static const eng::SpriteAtlasPtr packed = [] {
        std::vector<std::pair<std::string, eng::TexturePtr>> images;
        for (const Icon& icon : icon_table())
            images.emplace_back(icon.name, rasterise(icon));
        // Two pixels apart, so bilinear sampling never bleeds one icon into the next.
        return eng::SpriteAtlas::pack("HUD Icons", images, 2, 1024);
    }();
    return packed;
}

// Checks the name before asking for the sprite, so a misspelt one is logged and the caller gets
// null, which it has to handle.
eng::SpritePtr get(std::string_view name) {
    if (!atlas()->contains(name)) {
        eng::log::errorf("HUD icons: no icon named '{}'", name);
        return nullptr;
    }
    return atlas()->get_sprite(name);
}

}  // namespace hud_icons
