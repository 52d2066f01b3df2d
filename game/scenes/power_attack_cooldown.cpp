#include "game/scenes/power_attack_cooldown.hpp"

#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "game/content/hud_icons.hpp"
#include "game/level/count_down.hpp"
#include "game/player/player_controller.hpp"
#include "game/scenes/ui_build.hpp"

void add_power_attack_cooldown(PlayerController& controller) {
    constexpr const char* path = "RobotControls/CombatButtons/SpecialButton";
    eng::GameObject* control = eng::GameObject::find(path);
    eng::Button* button = control ? control->get_component<eng::Button>() : nullptr;
    if (!button) {
        eng::log::errorf("Power attack cooldown: no button at {}; the power attack has no cooldown",
                         path);
        return;
    }
    // A dark disc over the face that sweeps round as the cooldown runs.
    eng::Image* fill = ui_build::image("CooldownFill", control, {0.0f, 0.0f, 0.0f, 0.55f}, {});
    fill->sprite = hud_icons::get("Disc");
    fill->type = eng::ImageType::filled;
    fill->fill_method = eng::FillMethod::radial360;
    fill->set_fill_amount(0.0f);
    fill->raycast_target = false;
    fill->game_object().set_active(false);
    auto* cooldown = control->add_component<CountDown>();
    cooldown->delay = 0.5f;
    cooldown->FillImage = fill;
    cooldown->SpecialButton = button;
    controller.onSpecialStarted.add_listener(
        eng::persistent_call(*cooldown, "StartTimer", power_attack_cooldown_seconds));
}
