/*
 * Parses an edge and a thickness from text, then splits a surface into the band along that edge
 * and the remaining safe area. Both rectangles take their thickness from band_across(), so they
 * meet exactly, without gap or overlap, at any surface size.
 */
#include "engine/render/screen_cutout.hpp"

#include <algorithm>
#include <charconv>

namespace eng {

std::optional<ScreenCutout> ScreenCutout::parse(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view edge = text.substr(0, colon), number = text.substr(colon + 1);
    ScreenCutout c;
    if (edge == "left")
        c.edge = Edge::left;
    else if (edge == "right")
        c.edge = Edge::right;
    else if (edge == "top")
        c.edge = Edge::top;
    else if (edge == "bottom")
        c.edge = Edge::bottom;
    else
        return std::nullopt;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), c.pixels);
    // The end check refuses trailing characters, so "left:80px" fails although 80 was read; an
    // empty or overflowing number fails through ec.
    if (ec != std::errc() || end != number.data() + number.size() || c.pixels < 1 ||
        c.pixels > 10000)
        return std::nullopt;
    return c;
}

namespace {

float band_across(const ScreenCutout& c, float w, float h) {
    const float across =
        c.edge == ScreenCutout::Edge::left || c.edge == ScreenCutout::Edge::right ? w : h;
    // Left and right bands are measured against the width, the others against the height. With
    // "left:80", a surface 100 wide gets a band of 50, while one 1920 wide gets the full 80.
    return std::min(static_cast<float>(c.pixels), across * 0.5f);
}

}  // namespace

Rect ScreenCutout::band(int width, int height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float band = band_across(*this, w, h);
    switch (edge) {
        case Edge::left:
            return {0.0f, 0.0f, band, h};
        case Edge::right:
            return {w - band, 0.0f, band, h};
        case Edge::top:
            // The origin is bottom-left, so the top band starts at h - band and the bottom one at
            // 0.
            return {0.0f, h - band, w, band};
        case Edge::bottom:
            return {0.0f, 0.0f, w, band};
        case Edge::none:
            break;
    }
    return {};
}

Rect ScreenCutout::safe_area(int width, int height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float band = band_across(*this, w, h);
    switch (edge) {
        case Edge::left:
            return {band, 0.0f, w - band, h};
        case Edge::right:
            return {0.0f, 0.0f, w - band, h};
        case Edge::top:
            return {0.0f, 0.0f, w, h - band};
        // Only left and bottom cut-outs move the origin; for top and right, shrinking the size is
        // enough.
        case Edge::bottom:
            return {0.0f, band, w, h - band};
        case Edge::none:
            break;
    }
    // With no edge chosen, the whole surface is safe, matching the empty rectangle from band().
    return {0.0f, 0.0f, w, h};
}

}  // namespace eng
