#pragma once
// Paints the current world's canvases with the GL renderer's interface painter, back to front:
// images (sprite or colour, filled shapes), texts with their runs and the open lists of
// dropdowns, each tinted by the state of the control that targets it and faded by its canvas
// groups. The window hands it to the renderer as part of what goes over the 3D.
#include <unordered_map>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/gl/text_layout.hpp"

namespace eng {

class Dropdown;
class Graphic;
class Image;
class Text;

namespace gl {

class UiPainter;

// How a text element is laid out: its size on the screen (the chosen text size included) and
// its alignment, spacing, wrapping and style; and its size at the normal text size, the least a
// text that does not fit at a larger one is set at.
TextStyle text_style(const Text& t);
int normal_pixel_size(const Text& t, const TextStyle& style);

}  // namespace gl

class CanvasPainter {
  public:
    void paint(gl::UiPainter& ui);

  private:
    void paint_image(gl::UiPainter& ui, const Image& img, const Rect& r, const Color& c);
    void paint_text(gl::UiPainter& ui, const Text& t, const Rect& r, const Color& multiplier);
    void paint_open_list(gl::UiPainter& ui, const Dropdown& d);

    // Per-frame scratch, kept to avoid reallocating.
    std::unordered_map<const Graphic*, Color> tints_;
    std::vector<const Dropdown*> open_lists_;
};

}  // namespace eng
