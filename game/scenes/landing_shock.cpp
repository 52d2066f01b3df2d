/*
 * Adds a JumpEffect and an impact sound to the three robots, then wires the session robot's stomp
 * button to its effect and the effect to a cooldown. The effects must be added first, because the
 * button wiring looks one up on the session's robot.
 */
#include "game/scenes/landing_shock.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/persistent_call.hpp"
#include "game/content/sound_bank.hpp"
#include "game/core/game_names.hpp"
#include "game/level/count_down.hpp"
#include "game/player/jump_effect.hpp"
#include "game/player/player_controller.hpp"
#include "game/scenes/control_cooldown.hpp"
#include "game/scenes/gameplay_world.hpp"

void add_landing_shock(const GameplayWorld& world) {
    auto* pc = world.robot->get_component<PlayerController>();
    for (eng::GameObject* robot : world.robots) {
        auto* shock = robot->add_component<JumpEffect>();
        // The buttons come from the session robot's controller and are shared by all the forms;
        // without a controller they are not set here.
        if (pc) {
            shock->transformButton1 = pc->TransformBtn;
            shock->transformButton2 = pc->TransformBtn_snake;
        }
        auto* thud =
            eng::GameObject::create("JumpImpact", robot)->add_component<eng::AudioSource>();
        thud->clip = game_sound("Land");
        thud->play_on_awake = false;
        thud->spatial = true;
        thud->ducks_music = true;
        shock->Jump_Impact = thud;
    }
    // The stomp control slams the session's robot, then rests for its own cooldown.
    auto* slam = world.robot->get_component<JumpEffect>();
    // Without a controller, a stomp button or its Button component, the robots keep their effects
    // and only the control goes unwired.
    eng::GameObject* control = pc ? pc->stompButton.get() : nullptr;
    auto* button = control ? control->get_component<eng::Button>() : nullptr;
    if (!slam || !button)
        return;
    button->on_click.add_listener(eng::persistent_call(*slam, actions::Stomp));
    // The cooldown listens to onStomp, not to the click, so its 6 seconds run from the event the
    // effect raises.
    if (CountDown* cooldown = add_control_cooldown(control, "Stomp"))
        slam->onStomp.add_listener(
            eng::persistent_call(*cooldown, actions::StartTimer, stomp_cooldown_seconds));
}
