#include "engine/render/gl/image_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace eng::gl {

namespace {

constexpr float pi = 3.14159265358979f;

// Where the ray from `c` at `angle` (radians, counter-clockwise from +x) leaves the unit square.
Vector2 border_point(const Vector2& c, float angle) {
    const Vector2 d{std::cos(angle), std::sin(angle)};
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-7f)
            continue;
        const float bound = d[axis] > 0.0f ? 1.0f : 0.0f;
        const float s = (bound - c[axis]) / d[axis];
        if (s >= 0.0f)
            t = std::min(t, s);
    }
    return glm::clamp(c + d * t, Vector2{0.0f}, Vector2{1.0f});
}

// A fan around `c` from `start` sweeping `sweep` radians (negative: clockwise). Corners of the
// square inside the sweep become fan points, so every edge between two points is straight.
std::vector<Vector2> fan(const Vector2& c, float start, float sweep) {
    std::vector<float> angles{start};
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& k : corners) {
        const Vector2 d = k - c;
        if (glm::length(d) < 1e-6f)
            continue;
        float a = std::atan2(d.y, d.x);
        // The corner's angle measured along the sweep from the start, in 0..2pi.
        float along = sweep >= 0.0f ? a - start : start - a;
        along = std::fmod(std::fmod(along, 2.0f * pi) + 2.0f * pi, 2.0f * pi);
        if (along > 1e-5f && along < std::abs(sweep) - 1e-5f)
            angles.push_back(start + (sweep >= 0.0f ? along : -along));
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float x, float y) { return sweep >= 0.0f ? x < y : x > y; });
    std::vector<Vector2> tris;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        tris.push_back(c);
        tris.push_back(border_point(c, angles[i]));
        tris.push_back(border_point(c, angles[i + 1]));
    }
    return tris;
}

void quad(std::vector<Vector2>& out, const Vector2& lo, const Vector2& hi) {
    const Vector2 a{lo.x, lo.y}, b{lo.x, hi.y}, c{hi.x, hi.y}, d{hi.x, lo.y};
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

std::vector<Vector2> fill_triangles(FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<Vector2> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return out;
    origin = std::clamp(origin, 0, 3);
    switch (method) {
        case FillMethod::horizontal:
            if (origin % 2 == 0)
                quad(out, {0.0f, 0.0f}, {amount, 1.0f});
            else
                quad(out, {1.0f - amount, 0.0f}, {1.0f, 1.0f});
            return out;
        case FillMethod::vertical:
            if (origin % 2 == 0)
                quad(out, {0.0f, 0.0f}, {1.0f, amount});
            else
                quad(out, {0.0f, 1.0f - amount}, {1.0f, 1.0f});
            return out;
        default:
            break;
    }
    if (amount >= 1.0f && method == FillMethod::radial360) {
        quad(out, {0.0f, 0.0f}, {1.0f, 1.0f});
        return out;
    }
    const float dir = clockwise ? -1.0f : 1.0f;
    Vector2 centre{0.5f};
    float inward = 0.0f, total = 2.0f * pi;
    if (method == FillMethod::radial360) {
        // Bottom, right, top, left: the direction the fill starts from.
        const float starts[4] = {-0.5f * pi, 0.0f, 0.5f * pi, pi};
        return fan(centre, starts[origin], dir * total * amount);
    }
    if (method == FillMethod::radial180) {
        const Vector2 centres[4] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
        const float inwards[4] = {0.5f * pi, pi, -0.5f * pi, 0.0f};
        centre = centres[origin];
        inward = inwards[origin];
        total = pi;
    } else {
        // Radial 90 from a corner: bottom-left, top-left, top-right, bottom-right.
        const Vector2 centres[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        const float inwards[4] = {0.25f * pi, -0.25f * pi, -0.75f * pi, 0.75f * pi};
        centre = centres[origin];
        inward = inwards[origin];
        total = 0.5f * pi;
    }
    const float start = inward - dir * total * 0.5f;
    return fan(centre, start, dir * total * amount);
}

}  // namespace eng::gl
