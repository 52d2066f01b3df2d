/*
 * Searches and counts the log lines written since the watch was made; each call reads them afresh.
 */
#include "tests/support/log_watch.hpp"

#include <algorithm>

namespace test {

// All pieces must be in one line, in whatever order; an empty list matches the first line of that
// level.
bool LogWatch::has(eng::log::Level level, std::initializer_list<std::string_view> pieces) const {
    for (const eng::log::Line& line : lines()) {
        if (line.level != level)
            continue;
        if (std::all_of(pieces.begin(), pieces.end(),
                        [&](std::string_view p) { return line.text.find(p) != std::string::npos; }))
            return true;
    }
    return false;
}

std::size_t LogWatch::count(eng::log::Level level) const {
    // Kept in a local so that both iterators come from one vector.
    auto all = lines();
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [&](const eng::log::Line& l) { return l.level == level; }));
}

}  // namespace test
