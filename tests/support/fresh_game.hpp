#pragma once
// A world of its own with the gameplay scene registered, a fresh session state, no save record
// yet, a data folder of its own and a fresh analytics SDK; all put back at the end.
#include <optional>
#include <vector>

#include "engine/core/world.hpp"
#include "game/content/level_content.hpp"
#include "tests/support/fresh_analytics.hpp"

class Zorva_GameController;

namespace test {

class FreshGame {
  public:
    FreshGame();
    ~FreshGame();
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    eng::World& world() { return world_; }
    eng::AnalyticsSdk& sdk() { return analytics_.sdk(); }

    // Loads the gameplay scene (the shipped levels, or the given list) and runs its first frame.
    void start_gameplay();
    void start_gameplay(const std::vector<std::optional<AuthoredLevel>>& levels);
    // The level controller of the loaded scene (fails the test when there is none).
    Zorva_GameController& controller();
    // Frames of 1/60 s.
    void frames(int n);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Names of the analytics events logged so far.
    std::vector<std::string> event_names();

  private:
    FreshAnalytics analytics_;
    eng::World world_;
    std::vector<std::optional<AuthoredLevel>> levels_;
};

// A level for tests: `objectives` objectives with finish points and instructions "Objective 1",
// ..., one coin item, an optional time limit in seconds, and one reward band 0-100 paying 100.
AuthoredLevel test_level(int objectives, int time_limit = 0);

}  // namespace test
