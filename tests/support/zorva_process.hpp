#pragma once
// Runs the real zorva binary and talks to it in JSON lines: over its standard input and output,
// or over a loopback TCP connection to its driver port. No test framework inside, so benchmarks
// use it too.
#include <netinet/in.h>
#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

// Generous: sanitizer builds are slow.
constexpr int default_timeout_ms = 30000;

// Newline-ended lines over a file descriptor it owns.
class LineChannel {
  public:
    explicit LineChannel(int fd = -1) : fd_(fd) {}
    ~LineChannel();
    LineChannel(LineChannel&& o) noexcept;
    LineChannel& operator=(LineChannel&& o) noexcept;

    bool is_open() const { return fd_ >= 0; }
    void close();
    // Writes the text and a newline; false when the other side is gone.
    bool write_line(std::string_view text);
    // The next line without its newline; nothing on end of input or when the time is up.
    std::optional<std::string> read_line(int timeout_ms = default_timeout_ms);
    // Everything up to end of input (or until the time is up).
    std::string read_to_end(int timeout_ms = default_timeout_ms);
    // Sends a command and parses the answer line; a null value when none came or it was not JSON.
    nlohmann::json command(const nlohmann::json& cmd, int timeout_ms = default_timeout_ms);

  private:
    // False on end of input, error or time-out.
    bool fill(int timeout_ms);
    int fd_ = -1;
    std::string buffer_;
};

struct RunResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

class ZorvaProcess {
  public:
    // Starts the binary with these arguments; standard error goes to a temporary file.
    explicit ZorvaProcess(const std::vector<std::string>& args);
    ~ZorvaProcess();  // kills the process if it still runs
    ZorvaProcess(const ZorvaProcess&) = delete;
    ZorvaProcess& operator=(const ZorvaProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    LineChannel& input() { return in_; }
    LineChannel& output() { return out_; }
    // Sends a command on standard input and parses the answer line (null when none came).
    nlohmann::json command(const nlohmann::json& cmd, int timeout_ms = default_timeout_ms);
    void close_input() { in_.close(); }
    // The exit code (128 + signal when killed by one); -1 when it did not end in time (it is
    // killed then).
    int wait(int timeout_ms = default_timeout_ms);
    std::string error_output() const;

    // Runs to the end with `input` on standard input; reads output while writing, so large
    // answers cannot block the pipe.
    static RunResult run(const std::vector<std::string>& args, std::string_view input = {});

  private:
    pid_t pid_ = -1;
    LineChannel in_;
    LineChannel out_;
    std::string err_path_;
};

// A connection to 127.0.0.1:port, tried until the time is up (the server may still be starting).
LineChannel connect_loopback(int port, int timeout_ms = default_timeout_ms);
// A TCP port of 127.0.0.1 that was free a moment ago.
int free_loopback_port();
sockaddr_in loopback_address(int port);

}  // namespace test
