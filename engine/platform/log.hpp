#pragma once
// The debug log: information, warning and error lines. Every line goes to the in-memory sink (read
// by tests and the driver) and, when enabled, to standard error and the log file. Never to stdout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace eng::log {

enum class Level { info, warning, error };

struct Line {
    std::uint64_t seq;  // 1, 2, 3, ... over the process
    Level level;
    std::string text;
};

void write(Level level, std::string_view text);
inline void info(std::string_view text) {
    write(Level::info, text);
}
inline void warning(std::string_view text) {
    write(Level::warning, text);
}
inline void error(std::string_view text) {
    write(Level::error, text);
}

template <class... A>
void infof(fmt::format_string<A...> f, A&&... a) {
    write(Level::info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warningf(fmt::format_string<A...> f, A&&... a) {
    write(Level::warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void errorf(fmt::format_string<A...> f, A&&... a) {
    write(Level::error, fmt::format(f, std::forward<A>(a)...));
}

std::string_view level_name(Level level);  // "info", "warning", "error"

// The memory sink keeps the most recent lines (a bounded ring).
std::vector<Line> lines_since(std::uint64_t seq);
std::uint64_t last_seq();
void clear_memory();

// Console output (standard error) is on by default; tests keep it quiet.
void set_console(bool on);
// Starts appending to a log file; an empty path closes it.
void set_file(const std::string& path);

}  // namespace eng::log
