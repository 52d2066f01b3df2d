/*
 * Converts colours between float channels, bytes and hex text, and does arithmetic on them channel
 * by channel. Hex text passes through bytes in both directions, so to_hex clamps and rounds, while
 * the arithmetic leaves its results unclamped.
 */
#include "engine/math/color.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Clamps before the cast, which would otherwise wrap: 1.2 would become 306 and then 50. 0.5 gives
// 127.5 and rounds to 128.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::from_bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::array<std::uint8_t, 4> Color::to_bytes() const {
    return {to_byte(r), to_byte(g), to_byte(b), to_byte(a)};
}

std::optional<Color> Color::from_hex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text[0] != '#')
        return std::nullopt;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // Runs three times for 7 characters and four times for 9.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hex_digit(text[1 + i * 2]);
        int lo = hex_digit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return from_bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::to_hex() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (std::uint8_t v : to_bytes()) {
        // High digit first: 200 is 12 * 16 + 8, written "C8".
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

Color lerp_unclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color lerp(const Color& a, const Color& b, float t) {
    return lerp_unclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Alpha is scaled as well, so halving a colour also halves its opacity.
Color operator*(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

}  // namespace eng
