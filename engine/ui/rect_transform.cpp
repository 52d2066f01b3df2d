/*
 * Turns anchors, pivot, offset and size into rectangles. frame() recurses up to a root canvas or
 * the topmost rectangle, and each level then builds on its parent's origin, scale and rectangle;
 * the other rectangle queries all derive from it. No result is stored, so a changed field shows in
 * the next query, at the cost of walking the chain again.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"

namespace eng {

void RectTransform::describe(ClassDescriber& d) {
    d.field("anchor_min", &RectTransform::anchor_min);
    d.field("anchor_max", &RectTransform::anchor_max);
    d.field("pivot", &RectTransform::pivot);
    d.field("anchored_position", &RectTransform::anchored_position);
    d.field("size_delta", &RectTransform::size_delta);
}

void RectTransform::stretch_to_parent() {
    anchor_min = Vector2{0.0f};
    anchor_max = Vector2{1.0f};
    anchored_position = Vector2{0.0f};
    size_delta = Vector2{0.0f};
}

void RectTransform::place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    // With both anchors at one point their span is zero, so size_delta is the whole size. The
    // pivot fraction is left as it was.
    anchor_min = anchor_max = anchor;
    anchored_position = position;
    size_delta = size;
}

// Looks at the direct parent only: a parent object without a RectTransform ends the chain, even if
// one further up has it.
RectTransform* RectTransform::parent_rect() const {
    const Transform* p = transform().parent();
    return p ? p->game_object().get_component<RectTransform>() : nullptr;
}

RectTransform::Frame RectTransform::frame() const {
    const Canvas* canvas = game_object().get_component<Canvas>();
    const RectTransform* parent = parent_rect();
    if (canvas && canvas->is_root_canvas()) {
        // A root canvas covers the screen whatever its own anchors say.
        const float sf = canvas->scale_factor();
        // Dividing by the scale factor gives reference units: 1920 pixels at a factor of 2 make a
        // width of 960.
        const Rect px = canvas->pixel_rect();
        return Frame{Vector2{0.0f}, Vector2{sf}, Rect(0.0f, 0.0f, px.width / sf, px.height / sf)};
    }
    Frame pf;
    if (parent) {
        pf = parent->frame();
    } else {
        // With no parent rectangle the screen stands in, at one unit per pixel.
        pf.rect = Rect(0.0f, 0.0f, static_cast<float>(Screen::width()),
                       static_cast<float>(Screen::height()));
    }
    // The parent's rectangle is relative to its pivot: 200 wide with a pivot of 0.5 it starts at
    // -100, so an anchor of 0.25 lies at -50.
    const Vector2 pmin = pf.rect.position();
    const Vector2 psize = pf.rect.size();
    const Vector2 amin = pmin + psize * anchor_min;
    const Vector2 amax = pmin + psize * anchor_max;
    const Vector2 size = (amax - amin) + size_delta;
    const Vector2 pivot_at = amin + (amax - amin) * pivot + anchored_position;
    const Vector3 s = transform().local_scale();
    Frame f;
    // Uses the parent's scale and not this object's own, so scaling an object leaves its pivot in
    // place.
    f.origin = pf.origin + pivot_at * pf.scale;
    f.scale = pf.scale * Vector2{s.x, s.y};
    f.rect = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    return f;
}

Rect RectTransform::rect() const {
    return frame().rect;
}

Rect RectTransform::screen_rect() const {
    const Frame f = frame();
    const Vector2 a = f.origin + f.rect.position() * f.scale;
    const Vector2 b = f.origin + (f.rect.position() + f.rect.size()) * f.scale;
    // A negative scale swaps the corners, so the minimum and maximum are sorted out per axis.
    return Rect::from_min_max(glm::min(a, b), glm::max(a, b));
}

std::array<Vector2, 4> RectTransform::screen_corners() const {
    const Rect r = screen_rect();
    return {Vector2{r.x, r.y}, Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y + r.height},
            Vector2{r.x + r.width, r.y}};
}

GameObject* create_ui_object(std::string name, GameObject* parent) {
    GameObject* obj = GameObject::create(std::move(name), parent);
    obj->add_component<RectTransform>();
    return obj;
}

}  // namespace eng
