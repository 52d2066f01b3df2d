#pragma once
// A gameplay scene with the ad SDKs for the level outcome: a chosen mode and level, a save
// record made in code, and shortcuts to the screen elements and the save file.
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ad_sdk.hpp"
#include "game/content/level_content.hpp"
#include "tests/support/fresh_game.hpp"

class Zorva_GameController;

namespace test {

enum class Mode { career, survival, fps, free };

// One scene visit of its own (session, save record, data folder, analytics and world); table
// cases make one each.
class Outcome {
  public:
    Outcome() = default;
    ~Outcome();
    Outcome(const Outcome&) = delete;
    Outcome& operator=(const Outcome&) = delete;

    // Chooses the mode and level and, unless `save` is false, gives the session a save record
    // (fresh, no file yet), so the scene does not load one.
    void choose(Mode mode, int level, bool save = true);
    // Starts the scene with the given levels (empty: the shipped ones).
    Zorva_GameController& start(const std::vector<std::optional<AuthoredLevel>>& levels = {});
    Zorva_GameController& controller() { return game.controller(); }
    // Free mode with this level as mission 1, accepted and then lost.
    Zorva_GameController& lose_free_mission(const AuthoredLevel& level);

    eng::AdSdk& ads() { return game.world().system<eng::AdSdk>(); }
    // "none", or the kind and network of the overlay on screen ("interstitial google").
    std::string showing();
    // The save file's text; nothing when it was never written.
    std::optional<std::string> save_file() const;
    // Presses the button at this path under the canvas; false when there is none to press.
    bool press(const std::string& path);
    int events_named(const std::string& name);

    FreshGame game;
};

// The test level with its time limit and these bands.
AuthoredLevel level_with_bands(int time_limit, std::vector<Reward_Data> bands);

}  // namespace test
