/*
 * Puts a cooldown timer on the power-attack control and has the controller's onSpecialStarted
 * event start it, passing the length in seconds; when no timer comes back, nothing is bound.
 */
#include "game/scenes/power_attack_cooldown.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/persistent_call.hpp"
#include "game/core/game_names.hpp"
#include "game/level/count_down.hpp"
#include "game/player/player_controller.hpp"
#include "game/scenes/control_cooldown.hpp"

void add_power_attack_cooldown(PlayerController& controller) {
    CountDown* cooldown = add_control_cooldown(
        eng::GameObject::find("RobotControls/CombatButtons/SpecialButton"), "Power attack");
    if (cooldown)
        controller.onSpecialStarted.add_listener(
            eng::persistent_call(*cooldown, actions::StartTimer, power_attack_cooldown_seconds));
}
