/*
 * Turns a text element's string into styled runs for drawing or into plain text for reading, and
 * holds the one size factor shared by every text.
 */
#include "engine/ui/text.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/render/color_codec.hpp"

namespace eng {

namespace {
float text_size_scale = 1.0f;
}  // namespace

float Text::size_scale() {
    return text_size_scale;
}

void Text::set_size_scale(float scale) {
    // Zero, negative and NaN scales all fail the comparison and become 1, so the factor stays
    // above zero.
    text_size_scale = scale > 0.0f ? scale : 1.0f;
}

void Text::describe(ClassDescriber& d) {
    Graphic::describe(d);
    d.field("text", &Text::text);
    d.field("font", &Text::font);
    d.field("fontSize", &Text::font_size);
    d.field("fontStyle", &Text::font_style);
    d.field("alignment", &Text::alignment);
    d.field("supportRichText", &Text::rich_text);
    d.field("wrap", &Text::wrap);
}

std::vector<TextRun> Text::runs() const {
    if (rich_text)
        return parse_rich_text(text, color);
    if (text.empty())
        return {};
    return {TextRun{text, color, false, false, 0}};
}

std::string Text::displayed_text() const {
    return rich_text ? strip_rich_text(text) : text;
}

}  // namespace eng
