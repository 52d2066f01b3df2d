// The command line of the real binary: flags, exit codes, benches, the loopback driver port.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

using nlohmann::json;

namespace {

TEST(CommandLine, HelpListsEveryFlag) {
    test::RunResult r = test::ZorvaProcess::run({"--help"});
    EXPECT_EQ(r.exit_code, 0);
    for (const char* flag : {"--headless", "--drive", "--drive-port", "--data-dir", "--offline",
                             "--seed", "--scene", "--frames", "--fullscreen", "--windowed",
                             "--width", "--height", "--bench", "--version", "--help"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, VersionPrintsTheVersion) {
    test::RunResult r = test::ZorvaProcess::run({"--version"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.out.starts_with("zorva ")) << r.out;
    EXPECT_NE(r.out.find_first_of("0123456789"), std::string::npos);
}

TEST(CommandLine, RefusesBadFlagsAndValuesWithExitCode2) {
    test::TempDir data;
    std::ofstream(data / "plain-file") << "not a folder\n";
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames", "-1"},
        {"--frames", "many"},
        {"--drive-port", "70000"},
        {"--seed", "abc"},
        {"--width", "800"},
        {"--width", "10", "--height", "10"},
        {"--fullscreen", "--windowed"},
        {"--drive", "--frames", "3"},
        {"--headless", "--scene", "Atlantis", "--frames", "1", "--data-dir", data.path().string()},
        {"--bench", "nope", "--data-dir", data.path().string()},
        // A count is digits as written back, 1 to 1000.
        {"--bench", "survival-0", "--data-dir", data.path().string()},
        {"--bench", "survival-030", "--data-dir", data.path().string()},
        {"--bench", "survival-+5", "--data-dir", data.path().string()},
        {"--bench", "survival-5x", "--data-dir", data.path().string()},
        {"--bench", "survival-", "--data-dir", data.path().string()},
        {"--bench", "survival-1001", "--data-dir", data.path().string()},
        {"--bench", "survival-99999999999999999999", "--data-dir", data.path().string()},
        {"--headless", "--frames", "99999999999999999999", "--data-dir", data.path().string()},
        {"--headless", "--frames", "12abc", "--data-dir", data.path().string()},
        // A data folder that is a file, a device, or a folder nobody may write in.
        {"--headless", "--frames", "1", "--data-dir", (data / "plain-file").string()},
        {"--headless", "--frames", "1", "--data-dir", "/dev/null"},
        {"--headless", "--frames", "1", "--data-dir", "/proc"},
    };
    for (const auto& args : cases) {
        test::RunResult r = test::ZorvaProcess::run(args);
        EXPECT_EQ(r.exit_code, 2) << args.front();
        EXPECT_FALSE(r.err.empty()) << args.front();  // a message saying what is wrong
        EXPECT_EQ(r.out, "") << args.front();
    }
}

// FIFOs where the preferences and the analytics log belong are refused, not waited on.
TEST(CommandLine, StartsAndPlaysWithFifosInPlaceOfItsFiles) {
    test::TempDir data;
    ASSERT_EQ(::mkfifo((data / "prefs.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((data / "analytics.jsonl").c_str(), 0600), 0);
    test::ZorvaProcess zorva({"--headless", "--scene", "GamePlay", "--frames", "30", "--data-dir",
                              data.path().string()});
    EXPECT_EQ(zorva.wait(20000), 0) << zorva.error_output();
    EXPECT_NE(zorva.error_output().find("not a regular file"), std::string::npos);
}

// Links in the data folder to files elsewhere receive nothing: not the analytics events, not
// the log, also when the previous log cannot be moved aside (a folder has its name).
TEST(CommandLine, WritesNothingThroughLinksInItsDataFolder) {
    test::TempDir data, outside;
    std::filesystem::create_directory(data / "zorva-prev.log");
    std::ofstream(outside / "events") << "theirs\n";
    std::filesystem::create_symlink(outside / "events", data / "analytics.jsonl");
    std::filesystem::create_symlink(outside / "log", data / "zorva.log");
    test::ZorvaProcess zorva({"--headless", "--scene", "GamePlay", "--frames", "30", "--data-dir",
                              data.path().string()});
    EXPECT_EQ(zorva.wait(20000), 0) << zorva.error_output();
    const std::string err = zorva.error_output();
    EXPECT_NE(err.find("Could not open log file " + (data / "zorva.log").string() +
                       ": it is a symbolic link"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("The previous log could not be kept"), std::string::npos) << err;
    EXPECT_NE(err.find("analytics.jsonl: it is a symbolic link"), std::string::npos) << err;
    std::ifstream events(outside / "events");
    std::stringstream text;
    text << events.rdbuf();
    EXPECT_EQ(text.str(), "theirs\n");
    EXPECT_FALSE(std::filesystem::exists(outside / "log"));
}

TEST(CommandLine, CountedHeadlessRunLogsNothingToStandardOutput) {
    test::TempDir data;
    test::RunResult r = test::ZorvaProcess::run(
        {"--frames", "5", "--scene", "DriverTest", "--data-dir", data.path().string()});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    // Logs go to standard error and the log file: the window opened, or the run fell back to
    // headless and said so.
    const auto says_how = [](const std::string& t) {
        return t.find("Window: ") != std::string::npos ||
               t.find("Running headless") != std::string::npos;
    };
    EXPECT_TRUE(says_how(r.err)) << r.err;
    std::ifstream log(data / "zorva.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_TRUE(says_how(text.str()));
}

TEST(CommandLine, BenchesPrintOneLineOfFigures) {
    test::TempDir data;
    test::RunResult list = test::ZorvaProcess::run({"--bench", "list"});
    EXPECT_EQ(list.exit_code, 0);
    EXPECT_NE(list.out.find("empty-scene\n"), std::string::npos);
    EXPECT_NE(list.out.find("many-behaviours\n"), std::string::npos);

    for (const char* scenario : {"empty-scene", "many-behaviours"}) {
        test::RunResult r = test::ZorvaProcess::run(
            {"--bench", scenario, "--frames", "12", "--data-dir", data.path().string()});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        json j = json::parse(r.out);
        EXPECT_EQ(j["scenario"], scenario);
        EXPECT_EQ(j["frames"], 12);
        EXPECT_DOUBLE_EQ(j["simulated_seconds"].get<double>(), 12.0 / 60.0);
        for (const char* key :
             {"wall_seconds", "ticks_per_second", "p50_ms", "p95_ms", "max_ms", "peak_rss_mb"})
            EXPECT_TRUE(j[key].is_number()) << key;
        EXPECT_LE(j["p50_ms"].get<double>(), j["p95_ms"].get<double>());
        EXPECT_LE(j["p95_ms"].get<double>(), j["max_ms"].get<double>());
        EXPECT_GT(j["peak_rss_mb"].get<double>(), 0.0);
    }
}

// A survival bench takes its count from its name and holds that many enemies; the combat bench
// drives the robot the player plays and lands its blows.
TEST(CommandLine, BenchesMeasureWhatTheirNamesSay) {
    test::TempDir data;
    test::RunResult survival = test::ZorvaProcess::run(
        {"--bench", "survival-7", "--frames", "2", "--data-dir", data.path().string()});
    ASSERT_EQ(survival.exit_code, 0) << survival.err;
    json s = json::parse(survival.out);
    EXPECT_EQ(s["scenario"], "survival-7");
    EXPECT_EQ(s["enemies"], 7);

    test::RunResult combat = test::ZorvaProcess::run(
        {"--bench", "gameplay-combat", "--frames", "60", "--data-dir", data.path().string()});
    ASSERT_EQ(combat.exit_code, 0) << combat.err;
    json c = json::parse(combat.out);
    EXPECT_GT(c["hits"].get<int>(), 0);
}

// Whether a socket listens on this port, bound to 127.0.0.1 only (from /proc/net/tcp).
std::string listening_address(int port) {
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    char want[8];
    std::snprintf(want, sizeof want, ":%04X", port);
    while (std::getline(tcp, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && local.ends_with(want))
            return local.substr(0, local.find(':'));
    }
    return {};
}

TEST(DrivePort, AnswersOnLoopbackOnly) {
    test::TempDir data;
    int port = test::free_loopback_port();
    ASSERT_GT(port, 0);
    test::ZorvaProcess zorva({"--headless", "--drive-port", std::to_string(port), "--scene",
                              "DriverTest", "--data-dir", data.path().string()});
    test::LineChannel first = test::connect_loopback(port);
    ASSERT_TRUE(first.is_open()) << zorva.error_output();
    EXPECT_EQ(listening_address(port), "0100007F");  // 127.0.0.1, not every interface
    EXPECT_EQ(first.command({{"cmd", "scene"}})["scene"], "DriverTest");
    EXPECT_EQ(first.command({{"cmd", "step"}, {"frames", 10}})["frame"], 10);
    EXPECT_EQ(first.command({{"cmd", "dance"}})["ok"], false);
    first.close();

    // The port keeps serving the next client until one asks to quit.
    test::LineChannel second = test::connect_loopback(port);
    ASSERT_TRUE(second.is_open());
    EXPECT_EQ(second.command({{"cmd", "time"}})["frame"], 10);
    EXPECT_EQ(second.command({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(zorva.wait(), 0);
    EXPECT_EQ(zorva.output().read_to_end(), "");  // answers go to the client, not stdout
}

// A client that sends commands but never reads the answers is dropped once they pile up; the
// game and its other clients go on meanwhile.
TEST(DrivePort, AClientThatDoesNotReadIsDroppedAndTheGameGoesOn) {
    test::TempDir data;
    int port = test::free_loopback_port();
    ASSERT_GT(port, 0);
    test::ZorvaProcess zorva({"--headless", "--drive", "--drive-port", std::to_string(port),
                              "--data-dir", data.path().string()});
    test::LineChannel greedy = test::connect_loopback(port);
    ASSERT_TRUE(greedy.is_open()) << zorva.error_output();
    // Each answer echoes its 64 KiB id: far more than the kernel and the game buffer together.
    // Written from a thread of its own, since a stalled game would block these writes; it ends
    // when the game hangs up (or after far more than the game may keep unsent).
    std::atomic<bool> writing{true};
    std::thread writer([&greedy, &writing] {
        const std::string line = json{{"cmd", "time"}, {"id", std::string(64 << 10, 'x')}}.dump();
        for (int i = 0; i < 2000 && greedy.write_line(line); ++i) {
        }
        writing = false;
    });
    // The game keeps answering its other client while the greedy one piles up answers.
    bool answering = true;
    while (writing && answering) {
        answering = zorva.command({{"cmd", "logs"}}, 5000)["ok"] == true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!answering)
        ::kill(zorva.pid(), SIGKILL);  // frees a writer blocked on a stalled game
    writer.join();
    ASSERT_TRUE(answering) << "the game stopped answering";
    json logs = zorva.command({{"cmd", "logs"}});
    EXPECT_NE(logs["lines"].dump().find("does not read its answers"), std::string::npos);
    EXPECT_EQ(zorva.command({{"cmd", "time"}})["frame"], 0);
    zorva.close_input();
    EXPECT_EQ(zorva.wait(5000), 0);
}

// The game allowed few open file descriptors (its own files and a few clients), driven on
// standard input and on a port of its own.
class DrivePortWithFewFiles : public testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers' own checks open pipes; with no descriptors left they misreport.
        GTEST_SKIP() << "not meaningful under the sanitizers";
#endif
        ASSERT_GT(port, 0);
    }
    std::unique_ptr<test::ZorvaProcess> start(rlim_t files, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless",         "--drive",    "--drive-port",
                                         std::to_string(port), "--data-dir", data.path().string()};
        args.insert(args.end(), more.begin(), more.end());
        rlimit old{};
        EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
        rlimit tight = old;
        tight.rlim_cur = files;
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        auto zorva = std::make_unique<test::ZorvaProcess>(args);
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
        return zorva;
    }

    test::TempDir data;
    const int port = test::free_loopback_port();
};

// With no file descriptors left, connections wait unaccepted: the game rests the port and says
// so once, instead of failing the same accept in a loop (at full speed, a line each time).
TEST_F(DrivePortWithFewFiles, FailedAcceptsAreLoggedOnceAndRetriedCalmly) {
    auto game = start(16);
    test::ZorvaProcess& zorva = *game;
    ASSERT_TRUE(test::connect_loopback(port).is_open()) << zorva.error_output();

    const auto failures = [&] {
        json logs = zorva.command({{"cmd", "logs"}});
        int n = 0;
        for (const json& line : logs["lines"])
            n += line["text"].get<std::string>().find("could not accept") != std::string::npos;
        return n;
    };
    // One client at a time, so none is turned away by a full backlog before the game runs out.
    std::vector<int> clients;
    for (int i = 0; i < 250 && failures() == 0; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        clients.push_back(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(failures(), 1);
    EXPECT_EQ(zorva.command({{"cmd", "time"}})["frame"], 0);
    for (int fd : clients)
        ::close(fd);
    zorva.close_input();
    EXPECT_EQ(zorva.wait(), 0);
}

// Clients that would fill the descriptor table are turned away with a reason, keeping enough
// free that a save is still written; the game and its clients so far go on.
TEST_F(DrivePortWithFewFiles, ClientsNeverTakeTheDescriptorsASaveNeeds) {
    auto game = start(40, {"--scene", "MainMenu"});
    test::ZorvaProcess& zorva = *game;
    ASSERT_EQ(zorva.command({{"cmd", "scene"}})["scene"], "MainMenu") << zorva.error_output();

    // One client at a time, each answered (or turned away) before the next comes.
    std::vector<test::LineChannel> clients;
    std::string last;
    for (int i = 0; i < 60; ++i) {
        clients.push_back(test::connect_loopback(port));
        ASSERT_TRUE(clients.back().is_open());
        clients.back().write_line(json{{"cmd", "time"}}.dump());
        last = clients.back().read_line(5000).value_or("no answer");
        if (last.find("\"ok\":true") == std::string::npos)
            break;
    }
    EXPECT_NE(last.find("too few file descriptors"), std::string::npos) << last;
    EXPECT_NE(zorva.command({{"cmd", "logs"}})["lines"].dump().find("are kept for the game"),
              std::string::npos);

    json saved = zorva.command({{"cmd", "save_set"}, {"fields", {{"Coins", 77}}}, {"write", true}});
    EXPECT_EQ(saved["written"], true) << saved.dump();
    EXPECT_EQ(clients.front().command({{"cmd", "time"}})["frame"], 0);
    clients.clear();
    zorva.close_input();
    EXPECT_EQ(zorva.wait(), 0);
}

}  // namespace
