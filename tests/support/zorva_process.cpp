/*
 * Runs the game binary as a child process and talks to it in lines of JSON, one answer line read
 * for each command sent. A line channel owns one descriptor and keeps the bytes read past the last
 * line; the process object uses one for the child's input and one for its output, while the
 * child's errors go to a temporary file. A loopback connection gives a single channel that works
 * both ways. Reads and waits for exit count down to a deadline on the steady clock, so several
 * partial reads share one time-out.
 */
#include "tests/support/zorva_process.hpp"
#include "tests/support/build_paths.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace test {
namespace {

using clock = std::chrono::steady_clock;

// Never negative, since poll takes a negative time-out as waiting for ever.
int remaining_ms(clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

// No line gives null and a line that is not JSON gives a discarded value; neither throws, so the
// caller has to check the answer.
nlohmann::json parse_answer(const std::optional<std::string>& line) {
    if (!line)
        return nullptr;
    return nlohmann::json::parse(*line, nullptr, false);  // discarded value when not JSON
}

// A step answers after all its frames, and a long step on a loaded machine takes long: the wait
// grows with the frames asked for, so the time-out only ever catches a game that hangs.
int answer_timeout_ms(const nlohmann::json& cmd, int timeout_ms) {
    constexpr double ms_per_frame = 250.0, most_frames = 100000.0;
    if (!cmd.is_object() || cmd.value("cmd", "") != "step")
        return timeout_ms;
    const auto number = [&](const char* key) {
        const auto it = cmd.find(key);
        return it != cmd.end() && it->is_number() ? std::max(0.0, it->get<double>()) : 0.0;
    };
    // A step of 2 seconds counts as 120 frames and adds 30000 ms. The cap keeps the product at
    // 25,000,000 ms, which fits an int.
    const double frames = std::min(number("frames") + number("seconds") * 60.0, most_frames);
    return timeout_ms + static_cast<int>(frames * ms_per_frame);
}

}  // namespace

LineChannel::~LineChannel() {
    close();
}

LineChannel::LineChannel(LineChannel&& o) noexcept : fd_(o.fd_), buffer_(std::move(o.buffer_)) {
    // The source gives up the descriptor, so it is closed once, by its new owner.
    o.fd_ = -1;
}

LineChannel& LineChannel::operator=(LineChannel&& o) noexcept {
    if (this != &o) {
        close();
        fd_ = o.fd_;
        buffer_ = std::move(o.buffer_);
        o.fd_ = -1;
    }
    return *this;
}

void LineChannel::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool LineChannel::write_line(std::string_view text) {
    std::string data(text);
    data += '\n';
    std::size_t done = 0;
    while (done < data.size()) {
        // Channels hold either sockets or pipes. A socket is written with send, whose flag
        // suppresses SIGPIPE; on a pipe send fails with ENOTSOCK and write takes over. Either may
        // accept only part of the data, hence the loop.
        ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK)
            n = ::write(fd_, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends whatever one read delivers. False stands for time-out, error and end of stream alike, so
// callers cannot tell these apart.
bool LineChannel::fill(int timeout_ms) {
    if (fd_ < 0)
        return false;
    pollfd p{fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, timeout_ms);
    if (ready <= 0)
        return false;
    char chunk[65536];
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

std::optional<std::string> LineChannel::read_line(int timeout_ms) {
    auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // The buffer is searched before any wait, so a time-out of 0 still returns lines that have
        // already arrived. On failure an unfinished line stays buffered for the next call.
        std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        if (!fill(remaining_ms(deadline)))
            return std::nullopt;
    }
}

std::string LineChannel::read_to_end(int timeout_ms) {
    auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    while (fill(remaining_ms(deadline))) {
    }
    return std::exchange(buffer_, {});
}

nlohmann::json LineChannel::command(const nlohmann::json& cmd, int timeout_ms) {
    if (!write_line(cmd.dump()))
        return nullptr;
    return parse_answer(read_line(answer_timeout_ms(cmd, timeout_ms)));
}

ZorvaProcess::ZorvaProcess(const std::vector<std::string>& args) {
    ::signal(SIGPIPE, SIG_IGN);  // a child that died must fail a write, not end the test
    std::string pattern = (std::filesystem::temp_directory_path() / "zorva-stderr-XXXXXX").string();
    int err_fd = ::mkstemp(pattern.data());
    if (err_fd < 0)
        return;
    // mkstemp has replaced the X's in place, so this is now the real file name.
    err_path_ = pattern;
    int in_pipe[2], out_pipe[2];
    // Close-on-exec keeps the child from inheriting the parent's pipe ends; holding the write end
    // of its own input, it would never see that input end. The dup2 actions below make copies
    // without the flag.
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) {
        ::close(err_fd);
        return;
    }
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        ::close(in_pipe[0]);
        ::close(in_pipe[1]);
        ::close(err_fd);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err_fd, STDERR_FILENO);
    std::vector<std::string> all{test::zorva_binary()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of `all`, which must not change until the spawn is done.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, test::zorva_binary(), &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    // The parent also drops its copies of the child's ends: with the output's write end still open
    // here, reading would never reach the end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    ::close(err_fd);
    in_ = LineChannel(in_pipe[1]);
    out_ = LineChannel(out_pipe[0]);
}

ZorvaProcess::~ZorvaProcess() {
    in_.close();
    // A child still running is killed by wait(0), which returns -1 and keeps the id, so the
    // blocking waitpid can reap it and leave no zombie.
    if (pid_ > 0 && wait(0) == -1)
        ::waitpid(pid_, nullptr, 0);
    if (!err_path_.empty())
        std::filesystem::remove(err_path_);
}

nlohmann::json ZorvaProcess::command(const nlohmann::json& cmd, int timeout_ms) {
    if (!in_.write_line(cmd.dump()))
        return nullptr;
    return parse_answer(out_.read_line(answer_timeout_ms(cmd, timeout_ms)));
}

// Polls every 5 ms for the exit. A normal exit gives its code, a death by signal 128 plus the
// signal number, such as 139 for signal 11. At the deadline the child is killed and the result is
// -1.
int ZorvaProcess::wait(int timeout_ms) {
    if (pid_ <= 0)
        return -1;
    auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // Once reaped the id may be reused by the system, so it is forgotten and never
            // signalled again.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (r < 0 || clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string ZorvaProcess::error_output() const {
    std::ifstream f(err_path_);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

RunResult ZorvaProcess::run(const std::vector<std::string>& args, std::string_view input) {
    ZorvaProcess p(args);
    RunResult result;
    if (!p.started())
        return result;
    // Feed the input in pieces between reads of the output.
    std::size_t fed = 0;
    auto deadline = clock::now() + std::chrono::milliseconds(default_timeout_ms);
    std::string out;
    while (fed < input.size() && clock::now() < deadline) {
        std::size_t end = input.find('\n', fed);
        // A last line without a newline runs to the end of the input; `fed` then passes the size
        // and ends the loop.
        end = end == std::string_view::npos ? input.size() : end;
        std::string_view line = input.substr(fed, end - fed);
        fed = end + 1;
        if (!p.in_.write_line(line))
            break;
        // Taking the answers that are ready keeps the output pipe from filling up while input is
        // still being sent.
        while (auto answer = p.out_.read_line(0))
            out += *answer + '\n';
    }
    // Closing the input tells the child that no more is coming. The output is read before waiting,
    // because a child blocked on a full pipe could not exit.
    p.in_.close();
    out += p.out_.read_to_end(remaining_ms(deadline));
    result.out = std::move(out);
    result.exit_code = p.wait(remaining_ms(deadline));
    result.err = p.error_output();
    return result;
}

LineChannel connect_loopback(int port, int timeout_ms) {
    auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    sockaddr_in addr = loopback_address(port);
    // Tries at least once, with a new socket each time, and retries every 20 ms so that a listener
    // still starting up can be reached. On time-out the channel returned is a default one.
    do {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
            return LineChannel(fd);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (clock::now() < deadline);
    return LineChannel();
}

int free_loopback_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Binding to port 0 lets the system pick a free port, which getsockname then reads back; -1
    // means that one of them failed.
    sockaddr_in addr = loopback_address(0);
    socklen_t len = sizeof addr;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

sockaddr_in loopback_address(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Address and port are stored in network byte order.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    return addr;
}

}  // namespace test
