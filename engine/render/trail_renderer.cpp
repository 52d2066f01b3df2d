/*
 * Keeps a list of timed positions behind a moving object. Each late update drops the expired ones,
 * then records the current position if emitting and far enough from the last. Width and bounds are
 * worked out on demand, and enabling starts the list afresh.
 */
#include "engine/render/trail_renderer.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/math_util.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/render_system.hpp"

namespace eng {

void TrailRenderer::describe(ClassDescriber& d) {
    Renderer::describe(d);
    d.field("emitting", &TrailRenderer::emitting);
    d.field("time", &TrailRenderer::time);
    d.field("start_width", &TrailRenderer::start_width);
    d.field("end_width", &TrailRenderer::end_width);
    d.field("start_color", &TrailRenderer::start_color);
    d.field("end_color", &TrailRenderer::end_color);
}

void TrailRenderer::on_enable() {
    Renderer::on_enable();
    RenderSystem::current().add(this);
    points_.clear();  // a re-enabled trail does not join its old ribbon
}

void TrailRenderer::on_disable() {
    RenderSystem::withdraw(this);
    Renderer::on_disable();
}

void TrailRenderer::late_update() {
    const float now = Time::time();
    // Done before the emitting check, so a stopped trail still runs out.
    std::erase_if(points_, [&](const TrailPoint& p) { return now - p.time > time; });
    if (!emitting)
        return;
    const Vector3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= min_vertex_distance)
        points_.push_back({here, now});
}

float TrailRenderer::width_at(float age) const {
    // A zero lifetime skips the division and gives the end width; by default, age 2.5 of 5 gives
    // 0.5.
    return lerp(start_width, end_width, time > 0.0f ? age / time : 1.0f);
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty())
        return Renderer::bounds();
    Bounds b(points_.front().position, Vector3{0.0f});
    for (const TrailPoint& p : points_)
        b.encapsulate(p.position);
    // Extents are half sizes, so half the wider end pads every side.
    const float w = std::max(start_width, end_width) * 0.5f;
    b.extents += Vector3{w};
    return b;
}

}  // namespace eng
