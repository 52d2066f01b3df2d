/*
 * Fits a HUD button with a dark radial disc and a CountDown that is given both the disc and the
 * button.
 */
#include "game/scenes/control_cooldown.hpp"

#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/content/hud_icons.hpp"
#include "game/level/count_down.hpp"
#include "game/scenes/ui_build.hpp"

CountDown* add_control_cooldown(eng::GameObject* control, const char* what) {
    eng::Button* button = control ? control->get_component<eng::Button>() : nullptr;
    if (!button) {
        // With no control at all the path is left out: for "Jump" the line reads "Jump cooldown:
        // no button; it has no cooldown".
        eng::log::errorf("{} cooldown: no button{}{}; it has no cooldown", what,
                         control ? " on " : "", control ? control->path() : "");
        return nullptr;
    }
    eng::Image* fill = ui_build::image("CooldownFill", control, {0.0f, 0.0f, 0.0f, 0.55f}, {});
    fill->sprite = hud_icons::get("Disc");
    fill->type = eng::ImageType::filled;
    fill->fill_method = eng::FillMethod::radial360;
    fill->set_fill_amount(0.0f);
    // The disc covers the button's face, so it must let presses through to it.
    fill->raycast_target = false;
    // Starts hidden and empty, so the control looks normal until a cooldown runs.
    fill->game_object().set_active(false);
    auto* cooldown = control->add_component<CountDown>();
    cooldown->delay = 0.5f;
    cooldown->FillImage = fill;
    cooldown->SpecialButton = button;
    return cooldown;
}
