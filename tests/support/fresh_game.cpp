/*
 * Builds a throwaway game for a test: the session singletons are cleared, the gameplay scene is
 * registered in a private world, and frames are advanced by hand. A start call stores the level
 * list first and then loads the scene, because the registered builder reads that list at load
 * time. The controller can be looked up only after such a start.
 */
#include "tests/support/fresh_game.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/resources.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "tests/support/build_paths.hpp"

namespace test {

namespace {
// These are process-wide, so without this one test's progress and controller would leak into the
// next.
void reset_session() {
    SaveData::Instance.reset();
    GameManager::Instance() = GameManager();
    Zorva_GameController::instance.reset();
}
}  // namespace

FreshGame::FreshGame() {
    reset_session();
    eng::Resources::set_root(test::assets_dir());
    // The builder captures this object and an empty list selects the shipped levels, so passing an
    // empty list to start_gameplay gives those too.
    world_.register_scene("GamePlay", gameplay_build_index, [this](eng::Scene& s) {
        if (levels_.empty())
            build_GamePlay(s);
        else
            build_GamePlay_with(s, levels_);
    });
}

FreshGame::~FreshGame() {
    reset_session();
}

void FreshGame::start_gameplay() {
    // Drops a list left by an earlier start, which the builder would otherwise use again.
    levels_.clear();
    world_.load_scene_now("GamePlay");
    frames(1);
}

void FreshGame::start_gameplay(const std::vector<std::optional<AuthoredLevel>>& levels) {
    levels_ = levels;
    world_.load_scene_now("GamePlay");
    frames(1);
}

Zorva_GameController& FreshGame::controller() {
    eng::GameObject* obj = eng::GameObject::find_with_tag("GameController");
    Zorva_GameController* c = obj ? obj->get_component<Zorva_GameController>() : nullptr;
    if (!c)
        throw std::runtime_error("no level controller in the scene");
    return *c;
}

void FreshGame::frames(int n) {
    for (int i = 0; i < n; ++i)
        world_.frame(1.0 / 60.0);
}

std::vector<std::string> FreshGame::event_names() {
    std::vector<std::string> names;
    for (const auto& e : sdk().events())
        names.push_back(e.name);
    return names;
}

AuthoredLevel test_level(int objectives, int time_limit) {
    AuthoredLevel level;
    level.name = "Test";
    level.LevelObject = {{"Crate", "box", {{1.0f, 1.0f, 1.0f}, {}}, {1.0f, 1.0f, 1.0f}, {}}};
    level.Items = {{"coin", {{5.0f, 0.5f, 7.0f}, {0.0f, 90.0f, 0.0f}}}};
    // Finish points lie 10 apart along z: two objectives give z = 10 and z = 20.
    for (int i = 1; i <= objectives; ++i)
        level.Objectives.push_back({eng::Vector3(0.0f, 0.0f, 10.0f * static_cast<float>(i)),
                                    "Objective " + std::to_string(i),
                                    std::nullopt,
                                    {}});
    // A limit of 90 becomes 1 minute 30 seconds; 0 leaves the level untimed.
    level.isTimeBased = time_limit > 0;
    level.Minutes = time_limit / 60;
    level.Seconds = time_limit % 60;
    level.GiveReward = true;
    level.RewardLevels = {{0, 100, {{RewardTypes::Coins, 100}}}};
    return level;
}

}  // namespace test
