#pragma once
// The game's front-end scenes in a world of their own, with a fresh session, preference store and
// data folder; relaunch() starts a new process's world over the same data folder. Addresses the
// game asks to open are recorded instead of opened.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/sdk/ad_sdk.hpp"
#include "tests/support/fresh_analytics.hpp"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace test {

class FrontEnd {
  public:
    FrontEnd();
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // A new process on the same data folder: new world, session state and preferences read again.
    void relaunch();
    // Loads the scene as the first of the run and runs its first frame.
    void start(const std::string& scene);
    void frames(int n);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    eng::World& world() { return *world_; }
    eng::AdSdk& ads() { return world_->system<eng::AdSdk>(); }
    std::string scene() { return world_->active_scene().name(); }
    // The object at this path, or null.
    eng::GameObject* find(const std::string& path);
    bool shown(const std::string& path);
    // Presses the button at this path; false when there is none or it cannot be pressed.
    bool press(const std::string& path);
    // The texts of every coin display of the menu.
    std::vector<std::string> coin_texts();
    std::string save_file() const;
    int events_named(const std::string& name);

    std::vector<std::string> opened_urls;

  private:
    FreshAnalytics analytics_;
    std::unique_ptr<eng::World> world_;
};

}  // namespace test
