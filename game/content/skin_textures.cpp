#include "game/content/skin_textures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/perlin.hpp"
#include "engine/render/mesh_builder.hpp"
#include "game/content/robot_skins.hpp"
#include "game/content/surface_library.hpp"

using eng::Color;

namespace {

constexpr int W = skin_texture_width;
constexpr int H = skin_texture_height;
constexpr int armour_w = W / 2;
constexpr int frame_w = W / 4;

float frac(float v) {
    return v - std::floor(v);
}

// Factors above 1 brighten, so each channel is clamped after scaling; alpha passes through
// unscaled.
Color shade(const Color& c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// 0 inside the pattern's base colour, 1 on its marks, at (s, t) of a unit face.
float pattern_mark(SkinPattern pattern, int scale, float s, float t) {
    const float n = static_cast<float>(scale);
    switch (pattern) {
        case SkinPattern::panels: {
            // A grid of plates, every third one in the second colour.
            const int i = static_cast<int>(s * n), j = static_cast<int>(t * n);
            // The marked plate moves one column with each row, columns 0 and 3 in row 0 but 1 and
            // 4 in row 1, so the marks form diagonals.
            return (i + 2 * j) % 3 == 0 ? 1.0f : 0.0f;
        }
        case SkinPattern::stripes: {
            // The half shift centres a stripe on s = 0. Scale 4 puts stripes at 0, 0.25, 0.5, 0.75
            // and 1, each 0.1 wide, with the outer two cut in half by the face's edges.
            const float f = frac(s * n + 0.5f);
            return f > 0.3f && f < 0.7f ? 1.0f : 0.0f;
        }
        case SkinPattern::camouflage: {
            const float k = 1.5f + n;
            // Perlin noise reads 0..1; centred, two octaves.
            const float v =
                eng::perlin_noise(s * k + 3.1f, t * k + 7.3f) - 0.5f +
                0.5f * (eng::perlin_noise(s * k * 2.0f + 11.0f, t * k * 2.0f + 5.0f) - 0.5f);
            // The 0.5 is a third level: paint_patterned turns it into a darkened mark, while
            // paint_scales treats it as a full one.
            return v > 0.12f ? 1.0f : (v < -0.28f ? 0.5f : 0.0f);
        }
        case SkinPattern::hazard:
            // Bands follow lines of equal s + t. At scale 4 the mark covers sums from 0 to 0.25
            // and the base from 0.25 to 0.5, then they repeat.
            return frac((s + t) * n * 0.5f) < 0.5f ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// The seam round a face: a dark groove at the very edge, a lit bevel inside it.
float seam(float s, float t) {
    // Distance to the nearest edge. On the 128-texel armour square the limits below give a groove
    // 3 texels wide, then a bevel of 4.
    const float d = std::min(std::min(s, 1.0f - s), std::min(t, 1.0f - t));
    if (d < 0.025f)
        return 0.62f;
    if (d < 0.055f)
        return 1.15f;
    return 1.0f;
}

// Filled by position in paint_skin_textures, so the order of the fields matters.
struct Look {
    Color base, mark, frame, glow;
    SkinPattern pattern;
    int scale;
};

// How bright painted metal's wear and seams leave the paint at (s, t) of a face: the surface
// library's painted metal, read as a brightness about 1.
float metal_grain(const eng::Texture* metal, float s, float t) {
    if (!metal)
        return 1.0f;
    const eng::Color c =
        metal->get_pixel(static_cast<int>(s * static_cast<float>(metal->width())),
                         static_cast<int>(t * static_cast<float>(metal->height())));
    // Maps the mean channel from 0..1 to 0.35..1.05, so a mean of 0.5 darkens the paint to 0.7 and
    // only near-white metal leaves it unchanged.
    return 0.35f + 0.7f * (c.r + c.g + c.b) / 3.0f;
}

// `face(s, t)` paints the armour square.
template <class FaceFn>
eng::TexturePtr paint_atlas(const std::string& name, const Look& look, const FaceFn& face) {
    // The seams and the metal's grain are the same on every skin.
    static const std::vector<float> finish = [] {
        // A static in a template exists once per face function type, so each painter builds this
        // table on its first atlas and reuses it for later skins.
        const eng::TexturePtr metal = surface_texture("PaintedMetal");
        std::vector<float> f(static_cast<std::size_t>(armour_w) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < armour_w; ++x) {
                // Sampling at texel centres keeps s and t strictly between 0 and 1, so the pixel
                // lookup in metal_grain stays below the texture's width and height.
                const float s = (static_cast<float>(x) + 0.5f) / armour_w;
                const float t = (static_cast<float>(y) + 0.5f) / H;
                f[static_cast<std::size_t>(y) * armour_w + static_cast<std::size_t>(x)] =
                    seam(s, t) * metal_grain(metal.get(), s, t);
            }
        return f;
    }();
    auto tex = std::make_shared<eng::Texture>(name, W, H);
    // Glow: brightest along its middle, one colour down each column.
    std::array<eng::Color, frame_w> glow;
    for (int x = 0; x < frame_w; ++x) {
        const float s = (static_cast<float>(x) + 0.5f) / frame_w;
        glow[static_cast<std::size_t>(x)] =
            shade(look.glow, 1.0f - 0.35f * std::abs(2.0f * s - 1.0f));
    }
    for (int y = 0; y < H; ++y) {
        const float t = (static_cast<float>(y) + 0.5f) / H;
        for (int x = 0; x < armour_w; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / armour_w;
            tex->set_pixel(
                x, y,
                shade(
                    face(s, t),
                    finish[static_cast<std::size_t>(y) * armour_w + static_cast<std::size_t>(x)]));
        }
        // Frame: ribs every 16 texels, one colour along each row.
        const int r = y % 16;
        // Two dark rows, two lit rows, then twelve plain ones, giving eight ribs over the 128
        // rows.
        const eng::Color rib = shade(look.frame, r < 2 ? 0.6f : (r < 4 ? 1.25f : 1.0f));
        for (int x = armour_w; x < armour_w + frame_w; ++x)
            tex->set_pixel(x, y, rib);
        for (int x = armour_w + frame_w; x < W; ++x)
            tex->set_pixel(x, y, glow[static_cast<std::size_t>(x - armour_w - frame_w)]);
    }
    return tex;
}

eng::TexturePtr paint_patterned(const std::string& name, const Look& look) {
    return paint_atlas(name, look, [&look](float s, float t) {
        const float m = pattern_mark(look.pattern, look.scale, s, t);
        // The weight is only ever 0 or 1, so marks have hard edges; the middle level changes the
        // mark's brightness, not the blend.
        return eng::lerp(look.base, m < 1.0f ? shade(look.mark, 0.55f) : look.mark,
                         m > 0.0f ? 1.0f : 0.0f);
    });
}

// Overlapping scales in rows, each darker towards its lower edge, over the skin's pattern.
eng::TexturePtr paint_scales(const std::string& name, const Look& look) {
    return paint_atlas(name, look, [&look](float s, float t) {
        constexpr float rows = 8.0f;
        const float row = std::floor(t * rows);
        // Odd rows shift by half a scale, so each scale sits over the joint between two in the
        // next row.
        const float u = frac(s * rows + (static_cast<int>(row) % 2 == 0 ? 0.0f : 0.5f));
        const float v = frac(t * rows);
        // Distance from the middle of the row's v = 1 edge, flattened in v. Beyond 0.55 lies the
        // dark gap: at u = 0.5 it starts below v = 0.31, at u = 0 already below 0.71, which rounds
        // the scale.
        const float rim = std::hypot(u - 0.5f, (v - 1.0f) * 0.8f);
        // Halving a scale of 1 gives 0, which would mark the whole face for panels, stripes and
        // hazard, hence the minimum of 1.
        const float m = pattern_mark(look.pattern, std::max(1, look.scale / 2), s, t);
        const Color c = m > 0.0f ? look.mark : look.base;
        return shade(c, rim > 0.55f ? 0.62f : 0.8f + 0.3f * v);
    });
}

// Belly plates: bands of the glow colour split by the frame colour.
eng::TexturePtr paint_bands(const std::string& name, const Look& look) {
    return paint_atlas(name, look, [&look](float, float t) {
        const float f = frac(t * 6.0f);
        return f < 0.14f ? look.frame : shade(look.base, 0.85f + 0.3f * f);
    });
}

}  // namespace

eng::Rect skin_zone_rect(SkinZone zone) {
    // Half a texel on each side: the frame zone runs from u 0.50195 to 0.74805 instead of 0.5 to
    // 0.75. The arrays below are indexed by SkinZone's order.
    const float inset_u = 0.5f / W, inset_v = 0.5f / H;
    const float x0[] = {0.0f, 0.5f, 0.75f};
    const float w[] = {0.5f, 0.25f, 0.25f};
    const auto z = static_cast<std::size_t>(zone);
    return {x0[z] + inset_u, inset_v, w[z] - 2.0f * inset_u, 1.0f - 2.0f * inset_v};
}

void append_in_zone(eng::MeshBuilder& builder, const eng::Mesh& mesh, const eng::Matrix4& transform,
                    SkinZone zone) {
    const eng::Rect r = skin_zone_rect(zone);
    eng::Mesh placed = mesh;
    // Vertices without UVs get the middle of the zone. The clamp below means UVs beyond 0..1 stick
    // to the zone's edge instead of tiling into the next column.
    placed.uvs.resize(placed.positions.size(), eng::Vector2(0.5f));
    for (eng::Vector2& uv : placed.uvs)
        uv = {r.x + std::clamp(uv.x, 0.0f, 1.0f) * r.width,
              r.y + std::clamp(uv.y, 0.0f, 1.0f) * r.height};
    builder.append(placed, transform);
}

SkinTextures paint_skin_textures(const RobotSkin& skin, const std::string& name) {
    const Look body{skin.primary, skin.secondary, skin.frame,
                    skin.accent,  skin.pattern,   skin.pattern_scale};
    // The variants change only base and mark, so frame and glow colours match across a robot's
    // parts.
    Look part2 = body;
    std::swap(part2.base, part2.mark);
    Look head = body;
    head.base = skin.secondary;
    head.mark = skin.accent;
    Look belly = body;
    belly.base = skin.accent;
    SkinTextures t;
    t.robot = paint_patterned(name + "_robot", body);
    t.robot_part2 = paint_patterned(name + "_robot2", part2);
    t.head = paint_patterned(name + "_head", head);
    t.snake = paint_scales(name + "_snake", body);
    t.gurv = paint_bands(name + "_gurv", belly);
    return t;
}

const SkinTextures& skin_textures(int index) {
    // Each skin is painted the first time it is asked for: a screen showing one robot paints one.
    const std::vector<RobotSkin>& skins = robot_skins();
    static std::vector<std::optional<SkinTextures>> made(skins.size());
    const std::size_t i = index >= 0 && static_cast<std::size_t>(index) < made.size()
                              ? static_cast<std::size_t>(index)
                              : 0;
    if (!made[i])
        made[i] = paint_skin_textures(skins[i], skins[i].name);
    return *made[i];
}
