#pragma once
// Tileable textures painted from a few authored numbers, generated when the game loads. The
// patterns and what their colours mean:
//   "grass"          base turf, accent darker clumps, detail lighter blades
//   "concrete"       base slab, accent the seams between `panels` x `panels` slabs, detail stains
//   "asphalt"        base grain, accent the lane paint (edge lines, a dashed centre line across u;
//                    the dash repeats once along v), detail darker patches
//   "facade"         base wall, accent window glass, detail frames and floor bands;
//                    `panels` windows across and floors up, `lit` the share of lit windows
//   "painted_metal"  base paint (tinted by the material colour), accent seams, detail wear
// `noise` (0..1) is how strongly the base varies.
#include <cstdint>
#include <string>

#include "engine/math/color.hpp"
#include "engine/render/texture.hpp"

struct SurfaceRecipe {
    std::string name;
    std::string pattern;
    int size = 256;            // texels a side, a power of two from 16 to 1024
    float tile_metres = 4.0f;  // metres one repeat covers
    std::uint32_t seed = 1;
    eng::Color base = eng::colors::white;
    eng::Color accent = eng::colors::black;
    eng::Color detail = eng::colors::white;
    float noise = 0.3f;
    int panels = 1;
    float lit = 0.0f;
    float glossiness = 0.1f;
};

bool known_surface_pattern(const std::string& pattern);
// The pattern painted at recipe.size (mipmapped, repeating).
eng::TexturePtr paint_surface(const SurfaceRecipe& recipe);
