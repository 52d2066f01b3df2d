// The level bot over every level: each career level, each survival level and each free-roam
// mission, played through the driver of the real binary (headless) with play input only, one
// table line a level (tools/bot/README.md).
//   play_levels [--career 1,2,...] [--survival 21,...] [--missions 1,...] [--idle] [--seed S]
//               [--jobs N]
// With no list every level of every mode is played. --idle stands still instead of playing.
// Exit code 1 when a level played was not won (or an idle one was).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"
#include "tools/bot/level_bot.hpp"

int main(int argc, char** argv) {
    std::vector<int> career, survival, missions;
    bool idle = false;
    int seed = 1, jobs = 1;
    CLI::App cli{"The level bot over the levels, one line a level", "play_levels"};
    cli.add_option("--career", career, "Career levels (1..20)")->delimiter(',');
    cli.add_option("--survival", survival, "Survival levels (21..40)")->delimiter(',');
    cli.add_option("--missions", missions, "Free-roam missions (1..)")->delimiter(',');
    cli.add_flag("--idle", idle, "Stand still: each level must be lost or run out");
    cli.add_option("--seed", seed, "The game's seed");
    cli.add_option("--jobs", jobs, "Levels played at once, each in its own process");
    CLI11_PARSE(cli, argc, argv);
    if (career.empty() && survival.empty() && missions.empty()) {
        for (int n = 1; n <= 20; ++n) {
            career.push_back(n);
            survival.push_back(20 + n);
        }
        for (int n = 1; n <= 10; ++n)
            missions.push_back(n);
    }
    std::vector<bot::LevelChoice> choices;
    for (int n : career)
        choices.push_back({bot::Mode::career, n, idle});
    for (int n : survival)
        choices.push_back({bot::Mode::survival, n, idle});
    for (int n : missions)
        choices.push_back({bot::Mode::mission, n, idle});

    // A process a level, `jobs` at once: a fresh save each, so no level depends on another.
    std::vector<std::optional<bot::LevelRun>> runs(choices.size());
    std::atomic<std::size_t> next{0};
    std::mutex print;
    std::size_t printed = 0;
    auto worker = [&] {
        for (std::size_t i = next++; i < choices.size(); i = next++) {
            test::TempDir data;
            test::ZorvaProcess game({"--headless", "--drive", "--seed", std::to_string(seed),
                                     "--data-dir", data.path().string()});
            bot::LevelRun run = bot::play_level(
                [&](const nlohmann::json& cmd) { return game.command(cmd, 60000); }, choices[i]);
            game.close_input();
            game.wait(10000);
            // Lines in the table's order, each as soon as those before it are done.
            const std::lock_guard lock(print);
            runs[i] = std::move(run);
            for (; printed < runs.size() && runs[printed]; ++printed) {
                std::printf("%s\n", bot::table_line(choices[printed], *runs[printed]).c_str());
                std::fflush(stdout);
            }
        }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(jobs, 1); ++j)
        workers.emplace_back(worker);
    for (std::thread& w : workers)
        w.join();
    const auto failures = std::ranges::count_if(choices, [&](const bot::LevelChoice& c) {
        const std::size_t i = static_cast<std::size_t>(&c - choices.data());
        return (runs[i]->result == "won") == c.idle;
    });
    return failures == 0 ? 0 : 1;
}
