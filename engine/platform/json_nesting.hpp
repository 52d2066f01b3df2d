#pragma once
// How deep JSON text nests, found by scanning before it is parsed: a parsed value costs memory per
// level and copying or writing it recurses, so a hostile depth is refused unread.
#include <string_view>

namespace eng {

// Deeper than any document the game reads or any driver command needs.
constexpr int max_json_nesting = 64;

// Whether arrays and objects in the text (strings skipped) nest deeper than `max_depth`.
bool json_nested_deeper_than(std::string_view text, int max_depth = max_json_nesting);

}  // namespace eng
