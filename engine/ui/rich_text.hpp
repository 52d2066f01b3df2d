#pragma once
// Rich-text markup of interface texts: <color=#RRGGBB[AA]> or <color=name>, <b>, <i> and
// <size=N>, closed by </color>, </b>, </i>, </size>. Tags nest; a tag left open runs to the end;
// anything that is not a well-formed tag (or a closing tag with nothing open) is shown as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"

namespace eng {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Runs of equal style in order; `base` colours text outside any colour tag.
std::vector<TextRun> parse_rich_text(std::string_view text, const Color& base);
// The text without its markup.
std::string strip_rich_text(std::string_view text);
// "red", "#ff0000", "#ff000080"; nothing when it is neither a known name nor hex.
std::optional<Color> parse_color_value(std::string_view value);

}  // namespace eng
