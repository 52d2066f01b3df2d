// Soak: random play through the driver for N minutes against the real binary (headless), with
// the process's resident memory, threads and open files sampled from /proc as it goes.
//   soak [--minutes M] [--seed S] [--every SECONDS]
// Prints one line per sample and a closing JSON line: RSS at the start, after the first minute
// and at the end (growth after the first minute in per cent), threads and open files at the
// start and the end, frames, scene loads and commands sent. Exit code 1 when the game stopped
// answering.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

namespace {

using nlohmann::json;
using steady = std::chrono::steady_clock;

// One reading of the game process. A figure that cannot be read from /proc stays 0.
struct Sample {
    double seconds = 0.0;
    long rss_kb = 0;
    long threads = 0;
    long open_files = 0;
};

// Reads the status file line by line. The substr offsets are the lengths of the labels, and
// std::stol skips the padding after them and stops before the unit, so "VmRSS:   1234 kB" gives
// 1234.
Sample sample(pid_t pid, steady::time_point start) {
    Sample s;
    s.seconds = std::chrono::duration<double>(steady::now() - start).count();
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            s.rss_kb = std::stol(line.substr(6));
        else if (line.starts_with("Threads:"))
            s.threads = std::stol(line.substr(8));
    }
    // The error_code overloads end the count quietly when the process has gone or its fd directory
    // cannot be read; the throwing ones would abort the soak before its summary.
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++s.open_files;
    return s;
}

// Random play: what a player's devices send (axes, buttons, keys, clicks on what the screen
// shows), steps of time between them, and now and then a new level of a random mode.
class Player {
  public:
    Player(test::ZorvaProcess& game, std::uint64_t seed) : game_(game), random_(seed) {}

    // Makes one random move and returns false only when the game gave no answer. The thresholds
    // are cumulative over a roll of 0 to 99: 3% new level, 3% other scene load, 24% axis, 15%
    // button, 5% key, 10% click, and the remaining 40% steps of 1 to 90 frames.
    bool act() {
        const int roll = pick(100);
        if (roll < 3)
            return start_level();
        // The comma expression counts the load only after send() got an answer, and keeps the
        // result true.
        if (roll < 6)
            return send({{"cmd", "load"}, {"scene", pick_of(menus_)}}) && (++loads_, true);
        if (roll < 30)
            return send({{"cmd", "input"},
                         {"axis", pick_of(axes_)},
                         {"value", std::uniform_real_distribution<double>(-1.0, 1.0)(random_)}});
        if (roll < 45)
            return send({{"cmd", "input"}, {"button", pick_of(buttons_)}, {"down", pick(2) == 0}});
        if (roll < 50)
            return send({{"cmd", "input"}, {"key", pick_of(keys_)}, {"down", pick(2) == 0}});
        if (roll < 60)
            return click_something();
        return step(1 + pick(90));
    }

    // The session fields must be answered before the scene load is sent, so that the load follows
    // the chosen mode. Mode 0 leaves all three flags false; survival draws levels 21 to 40, the
    // other modes 1 to 20.
    bool start_level() {
        const int mode = pick(4);  // career, survival, first-person, free
        json fields = {{"freeMode", mode == 3},
                       {"survivalMode", mode == 1},
                       {"fpsMode", mode == 2},
                       {"CurrentLevel", mode == 1 ? 21 + pick(20) : 1 + pick(20)},
                       {"CurrentPlayer", pick(12)}};
        if (!send({{"cmd", "session_set"}, {"fields", fields}}))
            return false;
        ++loads_;
        return send({{"cmd", "load"}, {"scene", "GamePlay"}});
    }

    // Calls the game directly instead of through send(), because it needs the frame number in the
    // answer. An answer without one keeps the previous number.
    bool step(int frames) {
        json a = game_.command({{"cmd", "step"}, {"frames", frames}}, 60000);
        ++commands_;
        last_ = "step " + std::to_string(frames);
        if (!a.is_object())
            return false;
        frames_ = a.value("frame", frames_);
        return true;
    }

    std::int64_t frames() const { return frames_; }
    int loads() const { return loads_; }
    std::int64_t commands() const { return commands_; }
    const std::string& last_command() const { return last_; }

  private:
    // Any answer will do (a refused click is an answer); none means the game is gone or stuck.
    bool send(const json& cmd) {
        ++commands_;
        last_ = cmd.dump();
        return game_.command(cmd, 60000).is_object();
    }

    // Sends up to two commands: one to list the screen's elements, then a click on a random button
    // that is interactable.
    bool click_something() {
        json ui = game_.command({{"cmd", "ui"}}, 60000);
        ++commands_;
        last_ = "ui";
        if (!ui.is_object())
            return false;
        std::vector<std::string> buttons;
        for (const json& e : ui.value("elements", json::array())) {
            const std::string path = e.value("path", "");
            // The main menu's quit confirmation would end the run the soak is measuring.
            if (e.value("kind", "") == "Button" && e.value("interactable", false) &&
                path.find("ExitDialogue") == std::string::npos)
                buttons.push_back(path);
        }
        // A screen without a usable button still counts as answered. Returning here also keeps
        // pick_of() away from an empty list.
        if (buttons.empty())
            return true;
        return send({{"cmd", "click"}, {"path", pick_of(buttons)}});
    }

    // Gives 0 to n - 1. The distribution needs n to be at least 1, so pick_of() must get a
    // non-empty list.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T>
    const T& pick_of(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(pick(static_cast<int>(v.size())))];
    }

    // Held by reference, so the process object must outlive the player.
    test::ZorvaProcess& game_;
    // Every random choice draws from this one generator, so adding or reordering a draw changes
    // the whole run that follows for a given seed.
    std::mt19937_64 random_;
    const std::vector<std::string> axes_ = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
    const std::vector<std::string> buttons_ = {"Jump",  "FireBullets", "Punch", "Kick",
                                               "Sword", "Transform",   "Aim",   "Special"};
    const std::vector<std::string> keys_ = {"Escape", "C", "Space", "W", "A", "S", "D", "J"};
    const std::vector<std::string> menus_ = {"SplashScreen", "MainMenu", "GamePlay"};
    // The number reported by the latest answered step, not a sum of the frames asked for.
    std::int64_t frames_ = 0;
    int loads_ = 0;
    std::int64_t commands_ = 0;
    // Set by every command, so that main() can name the one that went unanswered.
    std::string last_;
};

void print(const Sample& s, std::int64_t frames) {
    std::printf("%8.1f s  rss %7ld kB  threads %3ld  open files %3ld  frame %lld\n", s.seconds,
                s.rss_kb, s.threads, s.open_files, static_cast<long long>(frames));
    // Flushed per line so that progress shows at once even when the output goes to a pipe or file.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 5.0, every = 10.0;
    std::uint64_t seed = 1;
    CLI::App cli{"Random play through the driver, with memory, threads and open files sampled",
                 "soak"};
    cli.add_option("--minutes", minutes, "How long to play")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "Seed of the game and of the random player");
    cli.add_option("--every", every, "Seconds between samples")->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    // Declared before the game so that it is destroyed after it: the data directory outlasts the
    // process object using it.
    test::TempDir data;
    test::ZorvaProcess game({"--headless", "--drive", "--seed", std::to_string(seed), "--data-dir",
                             data.path().string()});
    Player player(game, seed);
    // The first level is loaded before the clock starts, so the first sample describes a game
    // already in play. That load and its commands are still part of the closing totals.
    if (!game.started() || !player.start_level()) {
        std::fprintf(stderr, "soak: the game did not start\n%s", game.error_output().c_str());
        return 1;
    }
    const auto start = steady::now();
    // Minutes are kept as a double, so 0.5 means 30 seconds.
    const auto end = start + std::chrono::duration<double, std::ratio<60>>(minutes);
    const Sample first = sample(game.pid(), start);
    print(first, player.frames());
    Sample after_minute = first, last = first;
    bool have_minute = false, answering = true;
    auto next_sample = start + std::chrono::duration<double>(every);
    // The clock is looked at only between actions. A slow answer can therefore delay a sample or
    // carry the run past its end.
    while (answering && steady::now() < end) {
        answering = player.act();
        if (steady::now() >= next_sample) {
            last = sample(game.pid(), start);
            print(last, player.frames());
            // The baseline for growth is the first periodic sample at 60 seconds or later, which
            // with --every 45 is the one due at 90 seconds.
            if (!have_minute && last.seconds >= 60.0) {
                after_minute = last;
                have_minute = true;
            }
            // Advances from the planned time, not from now, so delays do not add up. After a long
            // action the overdue samples follow one per action.
            next_sample +=
                std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(every));
        }
    }
    // Taken even when the game stopped answering, so the summary has closing figures in both
    // cases.
    last = sample(game.pid(), start);
    print(last, player.frames());
    // A run too short for a baseline is measured from its first sample.
    if (!have_minute)
        after_minute = first;
    // From 200000 kB to 210000 kB gives 5 per cent. The lower bound of 1 avoids dividing by zero
    // when the memory could not be read.
    const double growth = 100.0 * static_cast<double>(last.rss_kb - after_minute.rss_kb) /
                          static_cast<double>(std::max(after_minute.rss_kb, 1L));
    // Growth is rounded to two decimals: 3.14159 becomes 314 after scaling and rounding, then
    // 3.14.
    json summary = {{"minutes", last.seconds / 60.0},
                    {"rss_start_kb", first.rss_kb},
                    {"rss_after_first_minute_kb", after_minute.rss_kb},
                    {"rss_end_kb", last.rss_kb},
                    {"rss_growth_after_first_minute_percent", std::round(growth * 100.0) / 100.0},
                    {"threads_start", first.threads},
                    {"threads_end", last.threads},
                    {"open_files_start", first.open_files},
                    {"open_files_end", last.open_files},
                    {"frames", player.frames()},
                    {"level_loads", player.loads()},
                    {"commands", player.commands()},
                    {"answering", answering}};
    std::printf("%s\n", summary.dump().c_str());
    // The summary is already printed by now, so a failed run reports its figures too. Only the
    // last 4000 characters of the error output are shown.
    if (!answering) {
        const std::string err = game.error_output();
        std::fprintf(stderr, "soak: no answer to %s; exit code %d; the game's last words:\n%s\n",
                     player.last_command().c_str(), game.wait(10000),
                     err.substr(err.size() > 4000 ? err.size() - 4000 : 0).c_str());
        return 1;
    }
    // The result of this wait is not used: a game that answered to the end of the run counts as a
    // success.
    game.close_input();
    game.wait(10000);
    return 0;
}
