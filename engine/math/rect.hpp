#pragma once
// Axis-aligned rectangle: position (x, y) of its minimum corner and its size.
#include "engine/math/vector.hpp"

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect from_min_max(const Vector2& min, const Vector2& max);

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    // With a negative size the corners swap, so min is always the smaller one.
    Vector2 min() const;
    Vector2 max() const;
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open: the minimum edges are inside, the maximum edges are not, so rectangles that
    // tile a plane claim each point once.
    bool contains(const Vector2& point) const;
    // True when the interiors share an area; rectangles that only touch do not overlap.
    bool overlaps(const Rect& other) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
