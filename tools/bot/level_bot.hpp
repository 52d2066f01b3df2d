#pragma once
// A player bot for the real binary's driver: it chooses a level the way the level selection does
// (the session's mode and level), then plays it with what a player's devices send (the stick, the
// view drag, the aim key, the fire and jump controls, clicks on what the screen shows) and reads
// only what a player sees on the screen or the corner map: where the robot, the enemies, the
// finish point, the pickups and the mission flares stand, the health bar, the crosshair's target
// and the result screens. tools/bot/README.md says what it reads and how it plays.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace bot {

// Sends one driver command and returns its answer.
using Command = std::function<nlohmann::json(const nlohmann::json&)>;

enum class Mode { career, survival, mission };

struct LevelChoice {
    Mode mode = Mode::career;
    int number = 1;                // career 1..20, survival 21..40, mission 1..n
    bool idle = false;             // stands still from start to end
    double give_up_after = 900.0;  // seconds of game time before the bot stops trying
};

struct LevelRun {
    std::string result;    // "won", "lost", "timed out" (the bot gave up) or "broken" (no answer)
    double seconds = 0.0;  // game time from the start of play to the result
    double health = 0.0;   // the health bar's fill at the end, 0..1
    double time_limit = 0.0;  // the level's limit in seconds, 0 for none
    int coins_paid = 0;       // coins the save gained by the run
    std::string reason;       // a lost level's reason, as the failed screen gives it
};

// Plays one level through `command` from a fresh load of the gameplay scene.
LevelRun play_level(const Command& command, const LevelChoice& choice);

// One line of the bot's table: mode, number, result, time, health left.
std::string table_line(const LevelChoice& choice, const LevelRun& run);

}  // namespace bot
