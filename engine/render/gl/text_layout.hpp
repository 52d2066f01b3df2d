#pragma once
// Lays out rich-text runs in a screen rectangle: glyphs from the font library, words wrapped at
// the rectangle's width, lines aligned by the text anchor. Pixels, origin bottom-left, +y up.
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text_anchor.hpp"

namespace eng::gl {

class FontFace;
class FontLibrary;

struct TextStyle {
    int pixel_size = 14;  // of runs without their own size
    float scale = 1.0f;   // run sizes (reference units) to pixels
    TextAnchor alignment = TextAnchor::upper_left;
    float line_spacing = 1.0f;
    bool wrap = true;
    FontStyle font_style = FontStyle::normal;
};

struct PlacedGlyph {
    Rect rect;  // on the screen
    Rect uv;
    Color color;
    FontFace* face;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Rect bounds;  // around the laid-out lines
    int lines = 0;
};

TextLayout layout_text(FontLibrary& fonts, const std::vector<TextRun>& runs, const Rect& box,
                       const TextStyle& style);
// The layout at the style's size or, when that does not fit the box, at the largest size down to
// `min_pixel_size` that does (the smallest when none does): a larger text size the player chose
// grows text where there is room, never past its box, and never below the normal size.
TextLayout layout_text_fitted(FontLibrary& fonts, const std::vector<TextRun>& runs, const Rect& box,
                              const TextStyle& style, int min_pixel_size);

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decode_utf8(std::string_view text);

}  // namespace eng::gl
