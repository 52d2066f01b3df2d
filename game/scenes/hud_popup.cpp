/*
 * Hides a message's children, then attaches an animator whose hook shows them on entering a state
 * and hides them on leaving it.
 */
#include "game/scenes/hud_popup.hpp"

#include <memory>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "game/content/animator_files.hpp"

namespace {

class ShowChildrenWhileRunning : public eng::AnimatorStateHook {
  public:
    void on_state_enter(eng::Animator& a, const eng::AnimatorStateInfo&, int) override {
        show(a, true);
    }
    void on_state_exit(eng::Animator& a, const eng::AnimatorStateInfo&, int) override {
        show(a, false);
    }

  private:
    static void show(eng::Animator& a, bool on) {
        for (eng::Transform* child : a.transform().children())
            child->game_object().set_active(on);
    }
};

}  // namespace

void add_popup_animation(eng::GameObject& message, std::string_view graph, const char* clip,
                         float seconds) {
    // The hook is registered under its name before the graph is loaded, so the name is known by
    // then.
    eng::register_state_hook<ShowChildrenWhileRunning>("ShowChildrenWhileRunning");
    auto c = load_animator(
        graph, clips_by_name({std::make_shared<eng::AnimationClip>(clip, seconds, false)}), {});
    // Hidden before the message is activated, so the content does not flash up ahead of the shown
    // state.
    for (eng::Transform* child : message.transform().children())
        child->game_object().set_active(false);
    message.set_active(true);
    message.add_component<eng::Animator>()->set_controller(c);
}
