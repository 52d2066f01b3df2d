/*
 * Tracks bracket depth in one pass over the raw text, without recursion or allocation, and stops
 * at the first bracket past the limit.
 */
#include "engine/platform/json_nesting.hpp"

namespace eng {

bool json_nested_deeper_than(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With max_depth 2, "[[1]]" passes and "[[[" returns at its third bracket.
            if (++depth > max_depth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace eng
