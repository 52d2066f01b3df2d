/*
 * Paints a surface texture on the CPU, one texel at a time. paint_surface() turns each texel into
 * a u, v position and hands it to the Painter method its recipe's pattern names, which starts from
 * the base colour and lays noise, stains, seams and details over it, later layers covering earlier
 * ones. The variation is drawn from hash() of whole-number coordinates and the seed, so a recipe
 * gives the same picture each time. The smooth noise wraps at the texture's edges, which lets it
 * repeat without a visible join.
 */
#include "game/content/surface_textures.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/math_util.hpp"

namespace {

using eng::Color;

// A repeatable draw from 0 up to but not including 1: the low 24 bits, which a float holds
// exactly, over 2^24. A test such as hash < share is therefore never true for a share of 0 and
// always true for 1.
float hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// C++'s % keeps the sign of i, so n is added before the second %: with n = 4, -1 gives 3 and 4
// gives 0.
int wrap(int i, int n) {
    return ((i % n) + n) % n;
}

// Smooth value noise in 0..1 that repeats every `cells` cells over u, v in 0..1.
float tile_noise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    // The blend weights are eased so that their slope is zero at the cell borders; plain linear
    // weights would show the grid as creases.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    // Wrapping the grid corners is what makes the noise tile: with 4 cells, u = 0.95 lies in cell
    // 3, and its right-hand corner 4 becomes column 0, the one the next repeat starts with.
    auto at = [&](int i, int j) { return hash(wrap(i, cells), wrap(j, cells), seed); };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves of tile_noise from `cells` up, in 0..1.
float fbm(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.0f, amp = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        // The cell count doubles per octave and stays whole, so each octave tiles. The seed shifts
        // too, or the octaves would share one set of corner values.
        sum += amp * tile_noise(u, v, cells << o, seed + static_cast<std::uint32_t>(o) * 101u);
        weight += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (1.875 for four octaves) brings the result back to 0..1; it
    // needs at least one octave.
    return sum / weight;
}

// Scales the brightness and leaves alpha alone; the clamp matters for factors above 1, which could
// push a channel past white.
Color shade(const Color& c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// How much of a texel lies within `half` texels of a line at 0 (distance in texels).
float line_cover(float distance, float half) {
    // The edge is softened over one texel: with half = 1 the cover is full up to 0.5 texels away,
    // a half at 1 and nothing from 1.5.
    return 1.0f - eng::smoothstep(half - 0.5f, half + 0.5f, std::abs(distance));
}

struct Painter {
    // Held by reference, so the recipe has to outlive the painter.
    const SurfaceRecipe& s;
    int n;  // texels a side
    float texel(float u) const { return u * static_cast<float>(n); }

    Color grass(float u, float v, int x, int y) const {
        const float clumps = fbm(u, v, 4, 4, s.seed);
        Color c =
            eng::lerp(s.base, s.accent, eng::smoothstep(0.42f, 0.72f, clumps) * s.noise * 1.6f);
        c = shade(c, 0.9f + 0.2f * fbm(u, v, 32, 2, s.seed + 7));
        // Drawn per texel, not per cell: values above 0.9 mix in detail, from nothing up to just
        // under 0.6 (0.95 gives 0.3), and those below 0.08 go halfway to the accent.
        const float blade = hash(x, y, s.seed + 3);
        if (blade > 0.9f)
            c = eng::lerp(c, s.detail, (blade - 0.9f) * 6.0f);
        else if (blade < 0.08f)
            c = eng::lerp(c, s.accent, 0.5f);
        return c;
    }

    Color concrete(float u, float v, int x, int y) const {
        const int panels = std::max(s.panels, 1);
        const float pu = u * static_cast<float>(panels), pv = v * static_cast<float>(panels);
        // The slab's index, the same for all its texels, so the hash below gives the whole slab
        // one shade.
        const int cu = static_cast<int>(pu), cv = static_cast<int>(pv);
        Color c = shade(s.base, 0.96f + 0.08f * hash(cu, cv, s.seed + 11));
        // The noise is centred on zero first, so it darkens as well as brightens: s.noise = 0.3
        // stays within 0.91 to 1.09.
        c = shade(c, 1.0f - s.noise * 0.3f * (fbm(u, v, 8, 4, s.seed) - 0.5f) * 2.0f);
        const float stain = fbm(u, v, 3, 3, s.seed + 5);
        c = eng::lerp(c, s.detail, eng::smoothstep(0.62f, 0.8f, stain) * 0.5f);
        if (hash(x, y, s.seed + 2) < 0.015f)
            c = shade(c, 0.8f);
        // Seams at the slab borders (which are also the texture's edges, so they tile).
        const float per = static_cast<float>(n) / static_cast<float>(panels);
        // Signed distance to the nearest slab border in texels. With n = 256 and 4 panels a slab
        // is 64 texels, so pu = 1.02 is 1.28 texels past a border.
        const float du = (pu - std::round(pu)) * per, dv = (pv - std::round(pv)) * per;
        const float seam = std::max(line_cover(du, 1.0f), line_cover(dv, 1.0f));
        return eng::lerp(c, s.accent, seam * 0.85f);
    }

    Color asphalt(float u, float v, int x, int y) const {
        Color c = shade(s.base, 1.0f + s.noise * 0.3f * (hash(x, y, s.seed) - 0.5f));
        c = eng::lerp(c, s.detail,
                      eng::smoothstep(0.6f, 0.78f, fbm(u, v, 4, 3, s.seed + 1)) * 0.6f);
        // Lane paint: solid edge lines and a dashed centre line.
        const float w = texel(1.0f);
        // Positions and widths are shares of the texture turned into texels, so the paint covers
        // the same share at any size while its soft edge stays one texel wide.
        float paint = std::max(line_cover((u - 0.05f) * w, 0.015f * w),
                               line_cover((u - 0.95f) * w, 0.015f * w));
        // Painted over half of v only; the unpainted half is the gap before the next repeat's
        // dash.
        if (v < 0.5f)
            paint = std::max(paint, line_cover((u - 0.5f) * w, 0.012f * w));
        const float worn = 0.8f + 0.2f * hash(x, y, s.seed + 9);
        return eng::lerp(c, shade(s.accent, worn), paint * 0.95f);
    }

    Color facade(float u, float v, int x, int y) const {
        const int panels = std::max(s.panels, 1);
        const float pu = u * static_cast<float>(panels), pv = v * static_cast<float>(panels);
        const int cu = static_cast<int>(pu), cv = static_cast<int>(pv);
        // Position inside one window's cell, 0..1 each way. The tests below run in order and
        // return at the first match: floor band, sill, wall, frame, and what is left is glass.
        const float fu = pu - static_cast<float>(cu), fv = pv - static_cast<float>(cv);
        Color wall = shade(s.base, 0.95f + 0.1f * fbm(u, v, 16, 3, s.seed) * s.noise * 2.0f);
        if (hash(x, y, s.seed + 4) < 0.02f)
            wall = shade(wall, 0.93f);
        // The band between floors and the sill under each window.
        if (fv < 0.06f)
            return shade(s.detail, 0.92f);
        if (fv > 0.22f && fv < 0.27f && fu > 0.14f && fu < 0.86f)
            return shade(s.detail, 0.85f);
        const bool inside = fu > 0.18f && fu < 0.82f && fv > 0.27f && fv < 0.86f;
        if (!inside)
            return wall;
        const bool frame = fu < 0.215f || fu > 0.785f || fv < 0.305f || fv > 0.825f ||
                           std::abs(fu - 0.5f) < 0.018f;
        if (frame)
            return s.detail;
        // Glass: darker below, the sky's reflection above, a diagonal glint.
        const float g = (fv - 0.3f) / 0.53f;
        Color glass = eng::lerp(shade(s.accent, 0.7f), shade(s.accent, 1.35f), g);
        // Measured in fortieths of a cell rather than texels, so the glint grows with the window;
        // at fv = 0.5 it is centred on fu = 0.4.
        const float glint = line_cover((fu - fv * 0.6f - 0.1f) * 40.0f, 1.2f);
        glass = eng::lerp(glass, Color{0.85f, 0.9f, 0.95f, 1.0f}, glint * 0.35f);
        // Keyed by the window's cell, so a window is lit as a whole. The warm colour replaces the
        // glass, glint included.
        if (hash(cu, cv, s.seed + 13) < s.lit)
            glass = eng::lerp(Color{1.0f, 0.86f, 0.55f, 1.0f}, Color{1.0f, 0.95f, 0.8f, 1.0f}, g);
        return glass;
    }

    Color painted_metal(float u, float v, int x, int y) const {
        Color c = shade(s.base, 0.93f + 0.07f * tile_noise(u, v, 64, s.seed));
        // Brushed along u: every row a shade of its own.
        c = shade(c, 1.0f - s.noise * 0.2f * hash(0, y, s.seed + 1));
        const int panels = std::max(s.panels, 1);
        const float pu = u * static_cast<float>(panels), pv = v * static_cast<float>(panels);
        const float per = static_cast<float>(n) / static_cast<float>(panels);
        const float du = (pu - std::round(pu)) * per, dv = (pv - std::round(pv)) * per;
        const float seam = std::max(line_cover(du, 0.7f), line_cover(dv, 0.7f));
        c = eng::lerp(c, s.accent, seam);
        // Rivets a few texels in from each seam corner.
        const float ru = std::abs(std::abs(du) - 4.0f), rv = std::abs(std::abs(dv) - 4.0f);
        if (ru < 1.2f && rv < 1.2f)
            c = shade(s.detail, 1.05f);
        // Wear comes last and can scuff seams and rivets: inside the worn patches about a third of
        // the texels are mixed towards detail.
        const float wear = fbm(u, v, 6, 3, s.seed + 2);
        if (wear > 0.66f && hash(x, y, s.seed + 3) < 0.35f)
            c = eng::lerp(c, s.detail, 0.6f);
        return c;
    }
};

}  // namespace

// Has to match the names paint_surface() tests: its last branch takes any other name as painted
// metal, so a new pattern belongs in both places.
bool known_surface_pattern(const std::string& p) {
    return p == "grass" || p == "concrete" || p == "asphalt" || p == "facade" ||
           p == "painted_metal";
}

eng::TexturePtr paint_surface(const SurfaceRecipe& recipe) {
    const int n = recipe.size;
    auto tex = std::make_shared<eng::Texture>("Surface " + recipe.name, n, n);
    tex->filter = eng::FilterMode::mipmapped;
    tex->wrap = eng::WrapMode::repeat;
    const Painter p{recipe, n};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Sampled at texel centres, which keeps u and v strictly between 0 and 1; u times the
            // panel count thus never reaches the count, and cell indices stay in range.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
            Color c;
            if (recipe.pattern == "grass")
                c = p.grass(u, v, x, y);
            else if (recipe.pattern == "concrete")
                c = p.concrete(u, v, x, y);
            else if (recipe.pattern == "asphalt")
                c = p.asphalt(u, v, x, y);
            else if (recipe.pattern == "facade")
                c = p.facade(u, v, x, y);
            else
                c = p.painted_metal(u, v, x, y);
            // Authored colours may carry an alpha that the blends pass on; the texture is made
            // opaque regardless.
            c.a = 1.0f;
            tex->set_pixel(x, y, c);
        }
    return tex;
}
