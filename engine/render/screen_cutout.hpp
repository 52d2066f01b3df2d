#pragma once
// A cut-out simulated on a desktop window for testing layouts against it: a band of `pixels` along
// one edge of the drawable surface that the safe area leaves out (as a notch does on a phone in
// landscape). Its text form is "left:80" (edges left, right, top, bottom).
#include <optional>
#include <string_view>

#include "engine/math/rect.hpp"

namespace eng {

struct ScreenCutout {
    enum class Edge { none, left, right, top, bottom };
    Edge edge = Edge::none;
    int pixels = 0;

    // Nothing for a malformed text or a band of fewer than 1 or more than 10000 pixels.
    static std::optional<ScreenCutout> parse(std::string_view text);
    // The safe area of a surface of this size (origin bottom-left): the whole surface without
    // the band, which is at most half the surface across.
    Rect safe_area(int width, int height) const;
    // The band itself (empty for none), where the window draws the notch it stands for.
    Rect band(int width, int height) const;
};

}  // namespace eng
