#include "engine/platform/log.hpp"

#include <unistd.h>

#include <cerrno>
#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/platform/file_io.hpp"

namespace eng::log {
namespace {

// Appends each line at once to a file the platform opened, so a link in the log's place is
// refused as for every other file the game writes, and no line waits in a buffer for a crash.
class AppendSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
  public:
    explicit AppendSink(int fd) : fd_(fd) {}
    ~AppendSink() override { ::close(fd_); }
    AppendSink(const AppendSink&) = delete;
    AppendSink& operator=(const AppendSink&) = delete;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        std::size_t done = 0;
        while (done < line.size()) {
            ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;  // a full disk loses log lines, never the game
            done += static_cast<std::size_t>(n);
        }
    }
    void flush_() override {}

  private:
    int fd_;
};

// The oldest line goes once this is passed: after 20001 writes from a fresh start the queue holds
// numbers 2 to 20001.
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
    s.file_logger.reset();
    if (path.empty())
        return;
    std::string problem;
    const int fd = open_for_append(path, problem);
    if (fd < 0) {
        lock.unlock();
        write(Level::error, "Could not open log file " + path + ": " + problem);
        return;
    }
    s.file_logger = std::make_shared<spdlog::logger>("file", std::make_shared<AppendSink>(fd));
    s.file_logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
}

}  // namespace eng::log
