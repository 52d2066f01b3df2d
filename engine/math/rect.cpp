/*
 * Corner and hit tests for rectangles whose size may be negative: both tests go through min() and
 * max(), which sort the corners first.
 */
#include "engine/math/rect.hpp"

#include <algorithm>

namespace eng {

Rect Rect::from_min_max(const Vector2& min, const Vector2& max) {
    // Corners given in the wrong order are kept as a negative size: min x 5 and max x 2 give width
    // -3.
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 Rect::min() const {
    return {std::min(x, x + width), std::min(y, y + height)};
}

Vector2 Rect::max() const {
    return {std::max(x, x + width), std::max(y, y + height)};
}

bool Rect::contains(const Vector2& point) const {
    Vector2 lo = min(), hi = max();
    return point.x >= lo.x && point.x < hi.x && point.y >= lo.y && point.y < hi.y;
}

bool Rect::overlaps(const Rect& other) const {
    Vector2 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
    return olo.x < hi.x && ohi.x > lo.x && olo.y < hi.y && ohi.y > lo.y;
}

}  // namespace eng
