/*
 * Fans each log line out to a bounded memory queue, then to standard error and a file when those
 * are on. One function-local state object holds the queue, the running number and both loggers,
 * and every function here works on it. Nothing locks and the spdlog sinks are the single-threaded
 * kind, so calls must not overlap between threads.
 */
#include "engine/platform/log.hpp"

#include <deque>
#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace eng::log {
namespace {

// The oldest line goes once this is passed: after 20001 writes from a fresh start the queue holds
// numbers 2 to 20001.
constexpr std::size_t memory_capacity = 20000;

struct State {
    std::deque<Line> memory;
    std::uint64_t seq = 0;
    bool console = true;
    std::shared_ptr<spdlog::logger> console_logger;
    std::shared_ptr<spdlog::logger> file_logger;
};

State& state() {
    // Built on first use, so logging works even from another file's static initialisers.
    static State s;
    return s;
}

spdlog::level::level_enum to_spd(Level level) {
    switch (level) {
        case Level::info:
            return spdlog::level::info;
        case Level::warning:
            return spdlog::level::warn;
        case Level::error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
        case Level::info:
            return "info";
        case Level::warning:
            return "warning";
        case Level::error:
            return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    State& s = state();
    // Numbered before the trimming, so numbers keep rising whatever is dropped or cleared.
    s.memory.push_back(Line{++s.seq, level, std::string(text)});
    if (s.memory.size() > memory_capacity)
        s.memory.pop_front();
    if (s.console) {
        if (!s.console_logger) {
            s.console_logger = std::make_shared<spdlog::logger>(
                "console", std::make_shared<spdlog::sinks::stderr_sink_st>());
            s.console_logger->set_pattern("[%l] %v");
        }
        // The text is passed as an argument, not as the format, so braces in it print as they are.
        s.console_logger->log(to_spd(level), "{}", text);
    }
    if (s.file_logger)
        s.file_logger->log(to_spd(level), "{}", text);
}

std::vector<Line> lines_since(std::uint64_t seq) {
    std::vector<Line> out;
    for (const Line& l : state().memory)
        if (l.seq > seq)
            out.push_back(l);
    return out;
}

std::uint64_t last_seq() {
    return state().seq;
}

void clear_memory() {
    // The counter is left alone, so a number taken earlier from last_seq() still works with
    // lines_since().
    state().memory.clear();
}

void set_console(bool on) {
    state().console = on;
}

void set_file(const std::string& path) {
    State& s = state();
    if (s.file_logger)
        s.file_logger->flush();
    s.file_logger.reset();
    if (path.empty())
        return;
    try {
        s.file_logger = std::make_shared<spdlog::logger>(
            "file", std::make_shared<spdlog::sinks::basic_file_sink_st>(path));
        s.file_logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Information lines may wait in the buffer until a warning or error flushes them.
        s.file_logger->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        // The file logger is still null here, so this write reaches only memory and the console.
        write(Level::error, std::string("Could not open log file ") + path + ": " + e.what());
    }
}

}  // namespace eng::log
