#pragma once
// RGBA colour with float channels in 0..1, as materials, UI and the sky use it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static Color from_bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    // Channels clamped to 0..1, then rounded to the nearest byte.
    std::array<std::uint8_t, 4> to_bytes() const;
    // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); anything else gives nothing.
    static std::optional<Color> from_hex(std::string_view text);
    std::string to_hex() const;  // "#RRGGBBAA", upper case

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// t clamped to 0..1.
Color lerp(const Color& a, const Color& b, float t);
Color lerp_unclamped(const Color& a, const Color& b, float t);

Color operator*(const Color& c, float k);
Color operator*(const Color& x, const Color& y);  // channel by channel, as tinting does
Color operator+(const Color& x, const Color& y);

namespace colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

}  // namespace eng
