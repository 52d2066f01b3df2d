#include "game/content/stage_floor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/math_util.hpp"
#include "engine/render/mesh_builder.hpp"

namespace {

float shade_of(int i, int j, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(j) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

void quad(eng::MeshBuilder& b, float x0, float z0, float x1, float z1, float y) {
    const eng::Vector3 up{0.0f, 1.0f, 0.0f};
    const std::uint32_t a = b.add_vertex({x0, y, z0}, up);
    const std::uint32_t c = b.add_vertex({x0, y, z1}, up);
    const std::uint32_t d = b.add_vertex({x1, y, z1}, up);
    const std::uint32_t e = b.add_vertex({x1, y, z0}, up);
    b.add_quad(a, c, d, e);
}

}  // namespace

eng::MeshPtr make_stage_floor(const StageFloorLook& look) {
    const float half = look.half_size(), size = look.slab_metres;
    // Where the slabs turn plain, and the brightening of the middle.
    auto rim_fade = [&](float x, float z) {
        return eng::smoothstep(0.65f, 0.95f, std::max(std::abs(x), std::abs(z)) / half);
    };
    auto lit = [&](eng::Color c, float x, float z) {
        const float k =
            1.0f + look.pool * (1.0f - eng::smoothstep(0.0f, 0.6f, std::hypot(x, z) / half));
        return eng::Color{c.r * k, c.g * k, c.b * k, 1.0f};
    };
    eng::MeshBuilder b;
    // Each slab a flat colour of its own (few triangles: a software rasteriser pays for each).
    for (int i = 0; i < look.slabs; ++i)
        for (int j = 0; j < look.slabs; ++j) {
            const float x0 = -half + size * static_cast<float>(i),
                        z0 = -half + size * static_cast<float>(j);
            const float cx = x0 + size / 2.0f, cz = z0 + size / 2.0f;
            const eng::Color shade = look.slab * (0.95f + 0.1f * shade_of(i, j, look.seed));
            b.set_color(lit(eng::lerp(shade, look.slab, rim_fade(cx, cz)), cx, cz));
            quad(b, x0, z0, x0 + size, z0 + size, 0.0f);
        }
    // The seams: strips a hair above the slabs' edges, dark in the middle, fading to the slab
    // colour towards the rim (their vertices' colours blend along them).
    const float w = look.seam_metres / 2.0f, y = 0.002f;
    const eng::Vector3 up{0.0f, 1.0f, 0.0f};
    auto seam_colour = [&](float x, float z) {
        return lit(eng::lerp(look.seam, look.slab, rim_fade(x, z)), x, z);
    };
    for (int k = 1; k < look.slabs; ++k) {
        const float at = -half + size * static_cast<float>(k);
        for (int s = 0; s < look.slabs; ++s) {
            const float from = -half + size * static_cast<float>(s), to = from + size;
            // Along Z at x = at, then along X at z = at.
            for (const bool along_z : {true, false}) {
                auto corner = [&](float across, float along) {
                    const float x = along_z ? across : along, z = along_z ? along : across;
                    b.set_color(seam_colour(x, z));
                    return b.add_vertex({x, y, z}, up);
                };
                const std::uint32_t p0 = corner(at - w, from), p1 = corner(at - w, to),
                                    p2 = corner(at + w, to), p3 = corner(at + w, from);
                if (along_z)
                    b.add_quad(p0, p1, p2, p3);
                else
                    b.add_quad(p0, p3, p2, p1);
            }
        }
    }
    return b.build("Stage Floor");
}
