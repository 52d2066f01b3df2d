/*
 * Drives the front-end scenes for tests: it builds a world with the game's scenes registered,
 * loads one by name, steps it in fixed sixtieths of a second, and finds or presses objects by
 * path. The constructor sets the asset root and the address recorder first, then lets relaunch()
 * make the world. Session state sits in process-wide statics, so it is cleared at each relaunch
 * and again on destruction, both times after the old world is gone.
 */
#include "tests/frontend/frontend_fixture.hpp"

#include "engine/core/game_object.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/platform/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/frontend/zorva_main_menu.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/services/ad_safe_area.hpp"
#include "game/services/zorva_cross_promotion.hpp"
#include "tests/support/build_paths.hpp"

namespace test {

namespace {
void reset_process_state() {
    SaveData::Instance.reset();
    GameManager::Instance() = GameManager();
    eng::Prefs::global().unload();
    eng::Application::clear_quit_request();
    Zorva_CrossPromotion::Initialized = false;
    Zorva_CrossPromotion::PromoGames.clear();
    AdSafeArea::Sim = SimDevice::None;
}
}  // namespace

FrontEnd::FrontEnd() {
    eng::Resources::set_root(test::assets_dir());
    eng::Application::set_url_opener([this](const std::string& url) {
        opened_urls.push_back(url);
        return true;
    });
    relaunch();
}

FrontEnd::~FrontEnd() {
    world_.reset();
    reset_process_state();
    // The opener set in the constructor captures this object, so an empty one must replace it
    // before the object dies.
    eng::Application::set_url_opener({});
}

void FrontEnd::relaunch() {
    world_.reset();
    reset_process_state();
    world_ = std::make_unique<eng::World>();
    register_game_scenes(*world_);
}

void FrontEnd::start(const std::string& scene) {
    world_->load_scene_now(scene);
    frames(1);
}

void FrontEnd::frames(int n) {
    for (int i = 0; i < n; ++i)
        world_->frame(1.0 / 60.0);
}

eng::GameObject* FrontEnd::find(const std::string& path) {
    return eng::GameObject::find(path);
}

bool FrontEnd::shown(const std::string& path) {
    eng::GameObject* obj = find(path);
    return obj && obj->active_in_hierarchy();
}

bool FrontEnd::press(const std::string& path) {
    eng::GameObject* obj = find(path);
    eng::Button* b = obj ? obj->get_component<eng::Button>() : nullptr;
    // A button that is disabled, or hidden through a parent, refuses the press, so a test cannot
    // reach a screen the player could not.
    if (!b || !b->is_interactable() || !obj->active_in_hierarchy())
        return false;
    b->press();
    return true;
}

std::vector<std::string> FrontEnd::coin_texts() {
    std::vector<std::string> out;
    eng::GameObject* obj = find("MainMenu");
    auto* menu = obj ? obj->get_component<Zorva_MainMenu>() : nullptr;
    if (!menu)
        return out;
    // A display that no longer exists keeps its place as "<gone>", so the list is as long as
    // coinstext.
    for (const auto& t : menu->coinstext)
        out.push_back(t.get() ? t->text : "<gone>");
    return out;
}

std::string FrontEnd::save_file() const {
    return eng::read_text(eng::data_folder() / "SavedGame.json").value_or("");
}

int FrontEnd::events_named(const std::string& name) {
    int n = 0;
    for (const auto& e : analytics_.sdk().events())
        n += e.name == name ? 1 : 0;
    return n;
}

}  // namespace test
