// The loopback driver port in the test's own process: how many clients it serves at once, what
// they may make it hold, and how a burst of them waits for the game.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "engine/driver/drive_server.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/zorva_process.hpp"

namespace {

// Listens on any free loopback port.
void open_server(eng::DriveServer& server, eng::DriveServer::Options options) {
    options.port = 0;
    std::string error;
    ASSERT_TRUE(server.open(options, error)) << error;
}

// Serves until `done` holds (asked once a round); false when it never did.
template <class Done>
bool serve_until(eng::DriveServer& server, Done done) {
    for (int i = 0; i < 5000; ++i) {
        if (done())
            return true;
        server.serve(10);
    }
    return false;
}

const std::string command = "{\"cmd\":\"dance\"}";

// A connected socket, blocking or not; -1 when that failed at once.
int connect_raw(int port, int flags = 0) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    const sockaddr_in addr = test::loopback_address(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 &&
        errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool answered(test::LineChannel& client) {
    const std::optional<std::string> line = client.read_line(0);
    return line && line->find("unknown command 'dance'") != std::string::npos;
}

TEST(DriveServer, ClientsBeyondTheCapWaitTheirTurn) {
    eng::DriveServer::Options options;
    options.max_clients = 2;
    eng::DriveServer server;
    open_server(server, options);
    std::vector<test::LineChannel> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(test::connect_loopback(server.port()));
        ASSERT_TRUE(clients.back().write_line(command));
    }
    bool first = false, second = false;
    ASSERT_TRUE(serve_until(server, [&] {
        first = first || answered(clients[0]);
        second = second || answered(clients[1]);
        return first && second;
    }));
    for (int i = 0; i < 50; ++i)
        server.serve(1);
    EXPECT_EQ(server.client_count(), 2u);
    EXPECT_FALSE(answered(clients[2]));

    clients[0].close();  // a place frees: the one waiting is served
    EXPECT_TRUE(serve_until(server, [&] { return answered(clients[2]); }));
}

// Clients that send long lines without ending them cannot make the driver hold more than its
// budget: the one holding the most is dropped and told why, the others are served on.
TEST(DriveServer, WhatAllClientsMayMakeItHoldIsCapped) {
    eng::DriveServer::Options options;
    options.max_buffered = 1u << 20;
    eng::DriveServer server;
    open_server(server, options);
    test::LogWatch watch;
    // Each writes 300 KiB of one unfinished line from a thread of its own, since the writes
    // block until the driver reads.
    constexpr int hogs = 4;
    std::vector<int> hog_fds;
    std::atomic<int> writing = hogs;
    std::vector<std::thread> writers;
    for (int i = 0; i < hogs; ++i) {
        const int fd = connect_raw(server.port());
        ASSERT_GE(fd, 0);
        writers.emplace_back([fd, &writing] {
            const std::string chunk(30u << 10, 'x');
            for (int n = 0; n < 10; ++n)
                if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0)
                    break;
            --writing;
        });
        hog_fds.push_back(fd);
    }
    std::size_t most = 0;
    const auto serve = [&] {
        server.serve(1);
        most = std::max(most, server.buffered_bytes());
    };
    EXPECT_TRUE(serve_until(server, [&] {
        serve();
        return writing == 0;
    }));
    // What was sent last still reaches the driver.
    for (int i = 0; i < 200; ++i)
        serve();
    for (std::thread& w : writers)
        w.join();
    EXPECT_LE(most, options.max_buffered);
    EXPECT_LT(server.client_count(), static_cast<std::size_t>(hogs));
    EXPECT_TRUE(watch.has(eng::log::Level::warning, {"dropped a client", "buffers are full"}));

    test::LineChannel fresh = test::connect_loopback(server.port());
    ASSERT_TRUE(fresh.write_line(command));
    EXPECT_TRUE(serve_until(server, [&] { return answered(fresh); }));
    for (int fd : hog_fds)
        ::close(fd);
}

// A burst of connections waits in the listen queue until the game takes them, none turned away.
TEST(DriveServer, ABurstOfConnectionsIsQueued) {
    eng::DriveServer server;
    open_server(server, {});
    constexpr int burst = 64;
    std::vector<pollfd> fds;
    for (int i = 0; i < burst; ++i) {
        const int fd = connect_raw(server.port(), SOCK_NONBLOCK);
        ASSERT_GE(fd, 0);
        fds.push_back(pollfd{fd, POLLOUT, 0});
    }
    // Nobody accepts meanwhile: a connection completes only if the queue has room for it.
    int connected = 0;
    for (int round = 0; round < 50 && connected < burst; ++round) {
        ::poll(fds.data(), fds.size(), 100);
        connected = 0;
        for (pollfd& p : fds)
            connected += (p.revents & POLLOUT) != 0;
    }
    EXPECT_EQ(connected, burst);
    for (const pollfd& p : fds)
        ::close(p.fd);
}

}  // namespace
