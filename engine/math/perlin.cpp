/*
 * Computes two-dimensional gradient noise from a fixed permutation table. Each coordinate is split
 * into a lattice cell and an offset, the four corners of the cell are hashed to gradients, and
 * their dot products are blended with eased weights. The result depends on the input alone, so
 * equal coordinates give equal noise.
 */
#include "engine/math/perlin.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// Ken Perlin's reference permutation of 0..255.
constexpr std::array<std::uint8_t, 256> permutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// Masking every index makes the lattice wrap: the corner right of cell 255 is 256, which hashes
// like cell 0, so the noise joins up at its period.
int hash(int x, int y) {
    return permutation[(permutation[x & 255] + y) & 255];
}

// Dot product of the offset (x, y) with one of eight gradients (axes and diagonals).
float grad(int h, float x, float y) {
    switch (h & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells meet without
// a visible crease.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Reduces a coordinate to its lattice cell in 0..255 and the offset inside the cell, in double
// precision so large inputs neither overflow the cell index nor lose the offset.
void split(float v, int& cell, float& frac) {
    // Flooring keeps negative input continuous: -0.25 becomes 255.75, which is cell 255 with
    // offset 0.75.
    double r = v - 256.0 * std::floor(v / 256.0);
    double f = std::floor(r);
    // A tiny negative v can round r up to exactly 256; the mask turns that into cell 0, with
    // offset 0.
    cell = static_cast<int>(f) & 255;
    frac = static_cast<float>(r - f);
}

}  // namespace

float perlin_noise(float x, float y) {
    // Must come before split, where converting a NaN to int would be undefined.
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.5f;
    int xi, yi;
    float xf, yf;
    split(x, xi, xf);
    split(y, yi, yf);
    float u = fade(xf), v = fade(yf);
    // Each corner gets the offset measured from itself, hence the - 1 on the far sides. At whole
    // coordinates the near offset and both weights are 0, so the result there is 0.5 whatever the
    // hash.
    float n00 = grad(hash(xi, yi), xf, yf);
    float n10 = grad(hash(xi + 1, yi), xf - 1.0f, yf);
    float n01 = grad(hash(xi, yi + 1), xf, yf - 1.0f);
    float n11 = grad(hash(xi + 1, yi + 1), xf - 1.0f, yf - 1.0f);
    float nx0 = n00 + (n10 - n00) * u;
    float nx1 = n01 + (n11 - n01) * u;
    float n = nx0 + (nx1 - nx0) * v;  // about -1..1
    // Maps to 0..1; the clamp absorbs any excess.
    return std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace eng
