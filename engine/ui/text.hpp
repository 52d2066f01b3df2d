#pragma once
// A text element: string, font, size, colour, alignment in its rectangle and rich-text runs.
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text_anchor.hpp"

namespace eng {

class Text final : public Graphic {
    ENG_COMPONENT(Text)
    static void describe(ClassDescriber& d);

    std::string text;
    std::string font = "DejaVuSans";
    int font_size = 14;
    FontStyle font_style = FontStyle::normal;
    TextAnchor alignment = TextAnchor::upper_left;
    bool rich_text = true;
    float line_spacing = 1.0f;
    // Lines break at the rectangle's width; off, they run past it.
    bool wrap = true;

    // The interface's text size, a factor on every text's font size (the player's choice of
    // larger text); screens that must not clip lay themselves out by it.
    static float size_scale();
    static void set_size_scale(float scale);
    // The font size drawn: font_size times size_scale().
    float shown_font_size() const { return static_cast<float>(font_size) * size_scale(); }

    // What is drawn: the parsed runs with rich text on, else the whole string in `color`.
    std::vector<TextRun> runs() const;
    // The string without markup (what a reader sees).
    std::string displayed_text() const;
};

}  // namespace eng
