#pragma once
// Root of a user interface drawn over the screen. Layout units of its rectangles are reference
// pixels: with scale_with_screen_size a canvas authored for `reference_resolution` fills any
// screen, `match_width_or_height` choosing between fitting the width (0) and the height (1).
// Canvases draw in increasing sort order; a higher one is on top and takes the pointer first.
#include "engine/core/behaviour.hpp"
#include "engine/math/rect.hpp"

namespace eng {

enum class CanvasScaleMode { constant_pixel_size, scale_with_screen_size };

class Canvas final : public Behaviour {
    ENG_COMPONENT(Canvas)
    static void describe(ClassDescriber& d);

    void on_enable() override;
    void on_disable() override;

    CanvasScaleMode scale_mode = CanvasScaleMode::scale_with_screen_size;
    Vector2 reference_resolution{1920.0f, 1080.0f};
    float match_width_or_height = 0.0f;
    float constant_scale_factor = 1.0f;
    int sort_order = 0;
    // A nested canvas sorts by its own order only when this is set.
    bool override_sorting = false;

    // Reference pixels to screen pixels.
    float scale_factor() const;
    // No canvas above it.
    bool is_root_canvas() const;
    Canvas* root_canvas();
    // The sort order this canvas draws with (its own, or its root's).
    int effective_sort_order() const;
    // The whole screen, in pixels.
    Rect pixel_rect() const;
};

}  // namespace eng
