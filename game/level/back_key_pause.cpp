/*
 * Turns a back or pause press into a click on whichever button fits the current screen, read
 * afresh from the active state of the menu and dialogs, so no pause flag is kept here that could
 * fall out of step.
 */
#include "game/level/back_key_pause.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"

void BackKeyPause::describe(eng::ClassDescriber& d) {
    d.field("PauseButton", &BackKeyPause::PauseButton);
    d.field("ResumeButton", &BackKeyPause::ResumeButton);
    d.field("PauseMenu", &BackKeyPause::PauseMenu);
    d.field("Dialogs", &BackKeyPause::Dialogs);
}

void BackKeyPause::update() {
    const eng::Input& in = eng::Input::current();
    if (!in.get_key_down("Escape") && !in.get_button_down("Pause"))
        return;
    eng::GameObject* menu = PauseMenu.get();
    if (!checks_.require(menu != nullptr, "BackKeyPause", "PauseMenu"))
        return;
    // PauseMenu must not be listed in Dialogs: while open it would count as another dialog, and
    // the key could no longer resume.
    const bool other_dialog = std::any_of(Dialogs.begin(), Dialogs.end(), [](const auto& d) {
        return d && d->active_in_hierarchy();
    });
    if (other_dialog)
        return;
    const bool paused = menu->active_in_hierarchy();
    eng::Button* button = paused ? ResumeButton.get() : PauseButton.get();
    if (!checks_.require(button != nullptr, "BackKeyPause",
                         paused ? "ResumeButton" : "PauseButton"))
        return;
    button->click();  // nothing when hidden or not interactable
}
