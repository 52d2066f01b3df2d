#pragma once
// Where a text sits in its rectangle, and its face.

namespace eng {

enum class TextAnchor {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right
};

enum class FontStyle { normal, bold, italic, bold_and_italic };

}  // namespace eng
