#pragma once
// Carries driver commands over standard input/output and over a loopback TCP port: one JSON
// command per line in, one answer line out per command, on the channel it came from.
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class DriveServer {
  public:
    struct Options {
        bool use_stdin = false;
        int port = -1;  // -1: no port; 0: any free port (see port())
        // TCP clients served at once; more wait in the listen queue until one leaves.
        std::size_t max_clients = 32;
        // What all channels together may hold of unfinished command lines and unsent answers;
        // past it the client holding the most is dropped, so clients cannot take the memory.
        std::size_t max_buffered = 64u << 20;
    };
    // Lines longer than this are answered with an error and skipped.
    static constexpr std::size_t max_line = 16u << 20;
    // Answers a TCP client has not taken yet, beyond what the kernel holds for it; a client that
    // lets more pile up does not read and is dropped, so it cannot stall the game.
    static constexpr std::size_t max_unsent = 16u << 20;
    // File descriptors a new connection must leave free, so that driver clients can never cost
    // the game its save, its files or its log.
    static constexpr std::size_t descriptor_reserve = 16;
    // Connections the kernel holds for the game before it accepts them; a burst of clients
    // waits there instead of being turned away.
    static constexpr int listen_backlog = SOMAXCONN;

    DriveServer() = default;
    ~DriveServer();
    DriveServer(const DriveServer&) = delete;
    DriveServer& operator=(const DriveServer&) = delete;

    // Starts listening on 127.0.0.1 only when a port is asked for; false with `error` set when
    // that fails.
    bool open(const Options& options, std::string& error);
    int port() const { return port_; }
    std::size_t client_count() const;
    // Bytes held for all channels: unfinished lines and unsent answers.
    std::size_t buffered_bytes() const;

    // Answers the commands that arrive within `timeout_ms` (-1: waits for the next input).
    // False once serving is over: standard input ended, a command asked to quit, or nothing is
    // left to listen to.
    bool serve(int timeout_ms);

  private:
    struct Channel {
        int in = -1;
        int out = -1;
        bool socket = false;
        std::string buffer;
        bool skipping = false;  // inside an over-long line
        std::string unsent;     // sockets only: answers waiting for the client to read
    };
    // False when the channel has ended (end of input, or its reader is gone).
    bool pump(Channel& c);
    bool answer_lines(Channel& c);
    // Standard output is written whole; a socket gets what it takes now and keeps the rest.
    static bool send_answer(Channel& c, const std::string& text);
    static bool flush_unsent(Channel& c);
    static std::size_t held_bytes(const Channel& c);
    // Drops the client holding the most when the channels hold more than max_buffered; marks
    // it in `ended`.
    void keep_buffers_in_budget(std::vector<bool>& ended);
    void accept_client();
    // Rests the port after a connection could not be taken, saying why once per spell.
    void rest_port(const std::string& why);

    Options options_;
    std::vector<Channel> channels_;
    int listen_fd_ = -1;
    int port_ = -1;
    bool finished_ = false;
    // After a failed accept (no file descriptors left, ...) the port rests a moment instead of
    // being polled, and failed again, in a busy loop.
    std::int64_t accept_resume_ms_ = 0;
    bool accept_failing_ = false;
};

}  // namespace eng
