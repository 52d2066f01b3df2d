/*
 * Exposes the colour and hit flag that visible elements share, and looks up the rectangle, canvas
 * and group alpha afresh on each call.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

void Graphic::describe(ClassDescriber& d) {
    d.field("color", &Graphic::color);
    d.field("raycastTarget", &Graphic::raycast_target);
}

void Graphic::awake() {
    if (!rect_transform())
        log::errorf("{} on {} has no RectTransform: it is neither laid out nor hit",
                    type_name_dynamic(), game_object().path());
}

RectTransform* Graphic::rect_transform() const {
    return game_object().get_component<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return game_object().get_component_in_parent<Canvas>();
}

// Only the returned copy is faded, so the stored colour keeps its own alpha: 0.8 under a group
// alpha of 0.5 is drawn at 0.4.
Color Graphic::drawn_color() const {
    Color c = color;
    c.a *= group_effect(game_object()).alpha;
    return c;
}

}  // namespace eng
