#include "engine/driver/drive_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "engine/driver/driver.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/log.hpp"

namespace eng {

DriveServer::~DriveServer() {
    for (const Channel& c : channels_)
        if (c.socket)
            ::close(c.in);
    if (listen_fd_ >= 0)
        ::close(listen_fd_);
}

bool DriveServer::open(const Options& options, std::string& error) {
    // A client that goes away must not kill the game with SIGPIPE on the next answer.
    std::signal(SIGPIPE, SIG_IGN);
    if (options.use_stdin) {
        channels_.push_back(Channel{STDIN_FILENO, STDOUT_FILENO, false, {}, false});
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
        ::listen(listen_fd_, 4) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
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

bool DriveServer::serve(int timeout_ms) {
    if (finished_)
        return false;
    std::vector<pollfd> fds;
    for (const Channel& c : channels_)
        fds.push_back(pollfd{c.in, POLLIN, 0});
    if (listen_fd_ >= 0)
        fds.push_back(pollfd{listen_fd_, POLLIN, 0});
    if (fds.empty())
        return false;
    if (::poll(fds.data(), fds.size(), timeout_ms) < 0)
        return errno == EINTR;
    std::size_t count = channels_.size();
    std::vector<bool> ended(count, false);
    for (std::size_t i = 0; i < count && !finished_; ++i)
        if (fds[i].revents != 0)
            ended[i] = !pump(channels_[i]);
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
    if (!finished_ && listen_fd_ >= 0 && (fds.back().revents & POLLIN))
        accept_client();
    return !finished_;
}

void DriveServer::accept_client() {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        log::warningf("Driver could not accept a connection: {}", std::strerror(errno));
        return;
    }
    channels_.push_back(Channel{fd, fd, true, {}, false});
}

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
        if (!write_all(c, Driver::handle_line(line) + '\n'))
            return false;
        if (Application::quit_requested())
            finished_ = true;
    }
    c.buffer.erase(0, start);
    if (c.buffer.size() > max_line && !c.skipping) {
        c.skipping = true;
        if (!write_all(c, "{\"ok\":false,\"error\":\"command line longer than 16 MiB\"}\n"))
            return false;
    }
    if (c.skipping)
        c.buffer.clear();
    return true;
}

bool DriveServer::write_all(const Channel& c, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = c.socket ? ::send(c.out, text.data() + done, text.size() - done, MSG_NOSIGNAL)
                             : ::write(c.out, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace eng
