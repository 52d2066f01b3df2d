/*
 * Registers enabled canvases with the UiSystem and works out scale and sort order from the current
 * screen and the canvases above. Nothing is cached, so a change of screen size or parent shows in
 * the next call.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

void Canvas::describe(ClassDescriber& d) {
    d.field("scale_mode", &Canvas::scale_mode);
    d.field("reference_resolution", &Canvas::reference_resolution);
    d.field("match_width_or_height", &Canvas::match_width_or_height);
    d.field("sort_order", &Canvas::sort_order);
    d.readonly("scale_factor", &Canvas::scale_factor);
}

void Canvas::on_enable() {
    UiSystem::current().add_canvas(this);
}

void Canvas::on_disable() {
    // Uses find, which may give null, so disabling a canvas when there is no UI system does
    // nothing.
    if (UiSystem* ui = UiSystem::find())
        ui->remove_canvas(this);
}

float Canvas::scale_factor() const {
    if (scale_mode == CanvasScaleMode::constant_pixel_size)
        return constant_scale_factor > 0.0f ? constant_scale_factor : 1.0f;
    const float rw = reference_resolution.x, rh = reference_resolution.y;
    if (rw <= 0.0f || rh <= 0.0f)
        return 1.0f;
    // Interpolated in log space, so halving one side and doubling the other balance out.
    const float lw = std::log2(static_cast<float>(Screen::width()) / rw);
    const float lh = std::log2(static_cast<float>(Screen::height()) / rh);
    const float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
    // With a 1920x1080 reference on a 3840x1080 screen, lw is 1 and lh is 0: m = 0 gives 2, m = 1
    // gives 1 and m = 0.5 gives about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

bool Canvas::is_root_canvas() const {
    const Transform* p = transform().parent();
    return !p || !p->game_object().get_component_in_parent<Canvas>();
}

Canvas* Canvas::root_canvas() {
    Canvas* root = this;
    // The walk goes on to the top, so among several nested canvases the outermost wins, not the
    // nearest.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->game_object().get_component<Canvas>())
            root = c;
    return root;
}

int Canvas::effective_sort_order() const {
    if (override_sorting || is_root_canvas())
        return sort_order;
    return const_cast<Canvas*>(this)->root_canvas()->sort_order;
}

Rect Canvas::pixel_rect() const {
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height()));
}

}  // namespace eng
