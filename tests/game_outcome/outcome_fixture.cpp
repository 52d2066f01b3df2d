/*
 * Sets up one gameplay scene visit for the outcome tests and drives it through process-wide
 * singletons. A test calls choose first, which writes the mode flags, level and save record, then
 * start, which builds the scene from them. After that it reports tasks or a loss to GameManager
 * and reads the overlay, save file and event names back through the helpers here.
 */
#include "tests/game_outcome/outcome_fixture.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/ui/button.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/level/zorva_game_controller.hpp"

namespace test {

Outcome::~Outcome() {
    // The offline switch is static, so a case that turned it on would pass it on to the next one.
    eng::Application::set_offline(false);
}

void Outcome::choose(Mode mode, int level, bool save) {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = mode == Mode::free;
    gm.survivalMode = mode == Mode::survival;
    gm.fpsMode = mode == Mode::fps;
    gm.CurrentLevel = level;
    if (save) {
        SaveData::Instance = std::make_shared<SaveData>();
        gm.Initialized = true;
    }
}

Zorva_GameController& Outcome::start(const std::vector<std::optional<AuthoredLevel>>& levels) {
    if (levels.empty())
        game.start_gameplay();
    else
        game.start_gameplay(levels);
    return game.controller();
}

Zorva_GameController& Outcome::lose_free_mission(const AuthoredLevel& level) {
    choose(Mode::free, 0);
    Zorva_GameController& c = start({level});
    // The scene starts with no mission chosen (level 0), so Init has to run again once the level
    // is 1.
    GameManager::Instance().CurrentLevel = 1;  // the mission accept control
    c.Init();
    GameManager::Instance().GameLoose(0);
    return c;
}

std::string Outcome::showing() {
    const auto& overlay = ads().showing();
    if (!overlay)
        return "none";
    return std::string(eng::overlay_kind_name(overlay->kind)) + " " +
           std::string(eng::network_name(overlay->network));
}

std::optional<std::string> Outcome::save_file() const {
    return eng::read_text(eng::data_folder() / "SavedGame.json");
}

bool Outcome::press(const std::string& path) {
    eng::GameObject* obj = eng::GameObject::find("Canvas/" + path);
    eng::Button* b = obj ? obj->get_component<eng::Button>() : nullptr;
    // A missing object, an object without a button and a disabled button all give false.
    if (!b || !b->is_interactable())
        return false;
    b->press();
    return true;
}

int Outcome::events_named(const std::string& name) {
    const auto names = game.event_names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

AuthoredLevel level_with_bands(int time_limit, std::vector<Reward_Data> bands) {
    // One objective, so a single TaskComplete wins the level.
    AuthoredLevel level = test_level(1, time_limit);
    level.RewardLevels = std::move(bands);
    return level;
}

}  // namespace test
