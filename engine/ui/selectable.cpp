/*
 * Keeps a control's pressed state and works out on demand whether it can be used and which tint it
 * shows; the pointer hooks set the flag that tint() reads.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

void Selectable::describe(ClassDescriber& d) {
    d.property("interactable", &Selectable::interactable, &Selectable::set_interactable);
    d.readonly("isInteractable", &Selectable::is_interactable);
    d.op("OnPointerClick", &Selectable::click);
}

bool Selectable::is_interactable() const {
    return interactable_ && is_active_and_enabled() && group_effect(game_object()).interactable;
}

Color Selectable::tint() const {
    // Disabled comes before pressed, so a control switched off while held shows the disabled
    // colour at once.
    const Color c = !is_interactable() ? color_block.disabled
                    : pressed_         ? color_block.pressed
                                       : color_block.normal;
    return c * color_block.color_multiplier;
}

RectTransform* Selectable::rect_transform() const {
    return game_object().get_component<RectTransform>();
}

void Selectable::on_pointer_down(const PointerEvent&) {
    if (is_interactable())
        pressed_ = true;
}

void Selectable::on_pointer_up(const PointerEvent&) {
    // Cleared without asking is_interactable(), so a control switched off during a press does not
    // stay pressed.
    pressed_ = false;
}

}  // namespace eng
