/*
 * Builds an animator whose named state shows the message's children while it runs and hides them
 * on leaving. The animator starts in "Hidden", so the message appears only once `state` is
 * entered.
 */
#include "game/scenes/hud_popup.hpp"

#include <memory>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"

namespace {

// Switches the direct children only, so the object carrying the animator stays active and can
// still leave the state.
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

void add_popup_animation(eng::GameObject& message, const char* state, float seconds) {
    auto c = std::make_shared<eng::AnimatorController>(std::string(message.name()) + " Popup");
    c->add_state("Hidden");
    auto shown = std::make_shared<eng::AnimationClip>(state, seconds, false);
    c->add_state(state, shown).add_hook<ShowChildrenWhileRunning>();
    c->add_transition(state, "Hidden").exit_at(1.0f);
    c->set_default_state("Hidden");
    // "Hidden" has no hook of its own, so the children must start out hidden here.
    for (eng::Transform* child : message.transform().children())
        child->game_object().set_active(false);
    message.set_active(true);
    message.add_component<eng::Animator>()->set_controller(c);
}
