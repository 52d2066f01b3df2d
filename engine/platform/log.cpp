#include "engine/platform/log.hpp"

#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace eng::log {
namespace {

constexpr std::size_t memory_capacity = 20000;

// Lines may come from other threads (device callbacks, audio), so the sinks are guarded.
struct State {
    std::mutex mutex;
    std::deque<Line> memory;
    std::uint64_t seq = 0;
    bool console = true;
    std::shared_ptr<spdlog::logger> console_logger;
    std::shared_ptr<spdlog::logger> file_logger;
};

State& state() {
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
    std::lock_guard lock(s.mutex);
    s.memory.push_back(Line{++s.seq, level, std::string(text)});
    if (s.memory.size() > memory_capacity)
        s.memory.pop_front();
    if (s.console) {
        if (!s.console_logger) {
            s.console_logger = std::make_shared<spdlog::logger>(
                "console", std::make_shared<spdlog::sinks::stderr_sink_st>());
            s.console_logger->set_pattern("[%l] %v");
        }
        s.console_logger->log(to_spd(level), "{}", text);
    }
    if (s.file_logger)
        s.file_logger->log(to_spd(level), "{}", text);
}

std::vector<Line> lines_since(std::uint64_t seq) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.memory.empty() || seq >= s.memory.back().seq)
        return {};
    // Sequence numbers in the ring are consecutive, so the first wanted line is found directly.
    std::uint64_t first = s.memory.front().seq;
    std::size_t skip = seq < first ? 0 : static_cast<std::size_t>(seq - first + 1);
    return {s.memory.begin() + static_cast<std::ptrdiff_t>(skip), s.memory.end()};
}

std::uint64_t last_seq() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.seq;
}

void clear_memory() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.memory.clear();
}

void set_console(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

void set_file(const std::string& path) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    if (s.file_logger)
        s.file_logger->flush();
    s.file_logger.reset();
    if (path.empty())
        return;
    try {
        s.file_logger = std::make_shared<spdlog::logger>(
            "file", std::make_shared<spdlog::sinks::basic_file_sink_st>(path));
        s.file_logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        s.file_logger->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        lock.unlock();
        write(Level::error, std::string("Could not open log file ") + path + ": " + e.what());
    }
}

}  // namespace eng::log
