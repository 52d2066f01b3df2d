/*
 * Moves lines of text between clients and the driver by polling: one call to serve reads what came
 * in, answers the complete lines and then takes at most one new client. Bytes go from pump into a
 * channel's buffer, answer_lines cuts them at newlines and hands each line to Driver::handle_line,
 * and send_answer carries the result back. A false result from these helpers means the channel is
 * finished; serve then closes and erases it. open must come first, since it sets the options and
 * creates the listening socket and the standard input channel.
 */
#include "engine/driver/drive_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/driver/driver.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

// A buffer that once held a long line gives its room back when little of it is left in use,
// so what a channel holds is what it needs now.
void release_spare_room(std::string& buffer) {
    constexpr std::size_t kept = 64u << 10;
    // Both tests must hold, so small buffers keep their room and a busy one is not reallocated
    // over and over. With a capacity of 1 MiB, 200 KiB in use gives room back, while 300 KiB does
    // not.
    if (buffer.capacity() > kept && buffer.size() < buffer.capacity() / 4)
        buffer.shrink_to_fit();
}

}  // namespace

// A socket channel has one descriptor as both in and out, so it is closed once. The standard
// streams belong to the process and stay open.
DriveServer::~DriveServer() {
    for (const Channel& c : channels_)
        if (c.socket)
            ::close(c.in);
    if (listen_fd_ >= 0)
        ::close(listen_fd_);
}

bool DriveServer::open(const Options& options, std::string& error) {
    options_ = options;
    // A client that goes away must not kill the game with SIGPIPE on the next answer.
    std::signal(SIGPIPE, SIG_IGN);
    if (options.use_stdin) {
        channels_.push_back(Channel{STDIN_FILENO, STDOUT_FILENO, false, {}, false, {}});
    }
    if (options.port < 0)
        return true;
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0) {
        error = std::string("cannot open a socket: ") + std::strerror(errno);
        return false;
    }
    int yes = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from another machine
    addr.sin_port = htons(static_cast<std::uint16_t>(options.port));
    socklen_t len = sizeof addr;
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_fd_, listen_backlog) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // The text is built before close, which may overwrite errno.
        error = "cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " +
                std::strerror(errno);
        ::close(listen_fd_);
        listen_fd_ = -1;
        return false;
    }
    port_ = ntohs(addr.sin_port);
    log::infof("Driver listening on 127.0.0.1:{}", port_);
    return true;
}

namespace {

constexpr std::int64_t accept_pause_ms = 100;

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Descriptors the process has open and may have; nothing when the system does not say.
std::optional<std::pair<std::size_t, std::size_t>> descriptor_use() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::nullopt;
    std::error_code ec;
    std::size_t open = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++open;
    if (ec)
        return std::nullopt;
    return std::pair{open, static_cast<std::size_t>(limit.rlim_cur)};
}

// A client the driver cannot keep hears why before it is closed, as far as its socket takes it.
void tell(int fd, std::string_view why) {
    // The reason is pasted into the JSON as it is, so callers must pass text without double
    // quotes, backslashes or line breaks.
    const std::string line =
        "{\"ok\":false,\"error\":\"" + std::string(why) + "; this connection is closed\"}\n";
    ::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // What the client sent already is read away, so the close does not reset the connection
    // before the client has read why.
    ::shutdown(fd, SHUT_WR);
    char sink[4096];
    // At most 16 reads of 4 KiB, 64 KiB in all, so a client that keeps sending cannot hold the
    // game here.
    for (int i = 0; i < 16 && ::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {
    }
}

}  // namespace

std::size_t DriveServer::client_count() const {
    return static_cast<std::size_t>(std::count_if(channels_.begin(), channels_.end(),
                                                  [](const Channel& c) { return c.socket; }));
}

// Capacity is counted, not size, because a string keeps its room after its text is erased.
std::size_t DriveServer::held_bytes(const Channel& c) {
    return c.buffer.capacity() + c.unsent.capacity();
}

std::size_t DriveServer::buffered_bytes() const {
    std::size_t total = 0;
    for (const Channel& c : channels_)
        total += held_bytes(c);
    return total;
}

// fds[i] stands for channels_[i] through the whole round, which is why ended channels are just
// marked at first and a new client is added last.
bool DriveServer::serve(int timeout_ms) {
    if (finished_)
        return false;
    std::vector<pollfd> fds;
    for (const Channel& c : channels_)
        fds.push_back(
            pollfd{c.in, static_cast<short>(POLLIN | (c.unsent.empty() ? 0 : POLLOUT)), 0});
    const std::int64_t rest_ms = accept_resume_ms_ - now_ms();
    const bool resting = listen_fd_ >= 0 && rest_ms > 0;
    // A full house takes nobody new: the next client waits in the listen queue.
    const bool listening = listen_fd_ >= 0 && !resting && client_count() < options_.max_clients;
    if (listening)
        fds.push_back(pollfd{listen_fd_, POLLIN, 0});
    if (fds.empty() && listen_fd_ < 0)
        return false;
    // A pending rest shortens the wait so the port is polled again on time: with 40 ms left, a
    // timeout of -1 becomes 40 and one of 16 stays 16.
    if (resting)
        timeout_ms = timeout_ms < 0 ? static_cast<int>(rest_ms)
                                    : std::min(timeout_ms, static_cast<int>(rest_ms));
    if (::poll(fds.data(), fds.size(), timeout_ms) < 0)
        return errno == EINTR;
    std::size_t count = channels_.size();
    std::vector<bool> ended(count, false);
    for (std::size_t i = 0; i < count && !finished_; ++i) {
        if (ended[i])
            continue;  // dropped to keep the buffers in budget
        bool alive = !(fds[i].revents & POLLOUT) || flush_unsent(channels_[i]);
        if (alive && (fds[i].revents & ~POLLOUT))
            alive = pump(channels_[i]);
        ended[i] = !alive;
        // Checked after each channel and not once per round, so that many clients cannot each add
        // a large buffer before the first check.
        keep_buffers_in_budget(ended);
    }
    // Goes from the back, so erasing one channel leaves the lower indices matching ended.
    for (std::size_t i = count; i-- > 0;) {
        if (!ended[i])
            continue;
        if (channels_[i].socket) {
            ::close(channels_[i].in);
        } else {
            finished_ = true;  // end of standard input ends the run
        }
        channels_.erase(channels_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!finished_ && listening && (fds.back().revents & POLLIN))
        accept_client();
    return !finished_;
}

// Each pass drops the largest client and sums up again until the rest fits or no client is left.
// With a limit of 64 MiB and clients holding 30, 25 and 20 MiB, the total of 75 drops the first
// and 45 remains.
void DriveServer::keep_buffers_in_budget(std::vector<bool>& ended) {
    for (;;) {
        std::size_t total = 0, largest = 0;
        std::optional<std::size_t> hog;
        for (std::size_t i = 0; i < ended.size(); ++i) {
            if (ended[i])
                continue;
            const std::size_t held = held_bytes(channels_[i]);
            total += held;
            // Standard input belongs to whoever started the game: never dropped.
            if (channels_[i].socket && held > largest) {
                largest = held;
                hog = i;
            }
        }
        if (total <= options_.max_buffered || !hog)
            return;
        log::warningf(
            "Driver dropped a client holding {} KiB of commands and answers: the driver's "
            "buffers are full",
            largest >> 10);
        Channel& c = channels_[*hog];
        // Swapping with an empty string frees the memory now; clear would keep the capacity.
        std::string().swap(c.buffer);
        std::string().swap(c.unsent);
        tell(c.out, "the driver's buffers are full");
        ended[*hog] = true;
    }
}

void DriveServer::rest_port(const std::string& why) {
    if (!accept_failing_)
        log::warningf("Driver could not accept a connection: {}; trying again shortly", why);
    accept_failing_ = true;
    accept_resume_ms_ = now_ms() + accept_pause_ms;
}

void DriveServer::accept_client() {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
        if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED)
            return;
        rest_port(std::strerror(errno));
        return;
    }
    // The new socket is already among the open descriptors here. With a limit of 1024, a count of
    // 1008 passes, as 1008 + 16 is not above 1024, and 1009 is refused. When the use is unknown
    // the client is taken.
    if (auto use = descriptor_use(); use && use->first + descriptor_reserve > use->second) {
        tell(fd, "the game has too few file descriptors left for another driver connection");
        ::close(fd);
        rest_port(
            fmt::format("{} of the {} file descriptors are in use and {} are kept for the "
                        "game's files",
                        use->first, use->second, descriptor_reserve));
        return;
    }
    accept_failing_ = false;
    channels_.push_back(Channel{fd, fd, true, {}, false, {}});
}

// Does one read per round, so a client that sends without pause does not keep the others waiting.
bool DriveServer::pump(Channel& c) {
    char chunk[65536];
    ssize_t n = ::read(c.in, chunk, sizeof chunk);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    if (n == 0) {
        // The last line may lack its newline.
        if (!c.buffer.empty() && !c.skipping) {
            c.buffer += '\n';
            answer_lines(c);
        }
        return false;
    }
    c.buffer.append(chunk, static_cast<std::size_t>(n));
    return answer_lines(c);
}

// start moves past each handled line and the buffer is cut once at the end. With two complete
// lines of one character each and a rest of three, start goes 0, 2, 4 and the three stay for the
// next read.
bool DriveServer::answer_lines(Channel& c) {
    std::size_t start = 0;
    while (!finished_) {
        std::size_t end = c.buffer.find('\n', start);
        if (end == std::string::npos)
            break;
        std::string_view line(c.buffer.data() + start, end - start);
        start = end + 1;
        if (c.skipping) {
            c.skipping = false;
            continue;
        }
        if (!send_answer(c, Driver::handle_line(line) + '\n'))
            return false;
        // Tested after the answer is sent, so the command that asks to quit still gets one; later
        // lines stay unanswered.
        if (Application::quit_requested())
            finished_ = true;
    }
    c.buffer.erase(0, start);
    // What is left here is a line without its end. The flag stays set until the newline comes, so
    // the error goes out once and further pieces are thrown away.
    if (c.buffer.size() > max_line && !c.skipping) {
        c.skipping = true;
        if (!send_answer(c, "{\"ok\":false,\"error\":\"command line longer than 16 MiB\"}\n"))
            return false;
    }
    if (c.skipping)
        c.buffer.clear();
    release_spare_room(c.buffer);
    return true;
}

bool DriveServer::send_answer(Channel& c, const std::string& text) {
    if (c.socket) {
        c.unsent += text;
        if (!flush_unsent(c))
            return false;
        // The limit is tested after the flush, so a large answer that the kernel takes at once
        // does not count.
        if (c.unsent.size() <= max_unsent)
            return true;
        log::warning("Driver dropped a client that does not read its answers");
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(c.out, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool DriveServer::flush_unsent(Channel& c) {
    std::size_t done = 0;
    while (done < c.unsent.size()) {
        ssize_t n = ::send(c.out, c.unsent.data() + done, c.unsent.size() - done,
                           MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        // The kernel's buffer is full: the rest stays in unsent, which makes serve poll this
        // channel for POLLOUT.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    c.unsent.erase(0, done);
    release_spare_room(c.unsent);
    return true;
}

}  // namespace eng
