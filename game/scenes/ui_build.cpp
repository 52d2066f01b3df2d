/*
 * Makes the basic widgets the screens are put together from. Every widget starts as a panel, which
 * creates the object and sets its rectangle; text and image add a graphic to it, and the controls
 * add their behaviour to an image or panel and are linked to the graphics they drive. Children are
 * placed relative to the control, with many sizes derived from its `Place`, so one place scales
 * the whole widget. Decorative children are taken out of raycasts so that presses reach the
 * control beneath them.
 */
#include "game/scenes/ui_build.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/touch_button.hpp"
#include "game/content/hud_icons.hpp"

using eng::GameObject;

namespace ui_build {

namespace {
const eng::Color control_grey{0.2f, 0.22f, 0.26f, 0.9f};
const eng::Color accent{0.95f, 0.7f, 0.15f, 1.0f};
// Lighter than the controls, so an empty box still shows on a dark plate.
const eng::Color toggle_box{0.36f, 0.39f, 0.46f, 0.95f};
const eng::Color dimmed{0.0f, 0.0f, 0.0f, 0.62f};
}  // namespace

// A size of zero in both directions selects stretching, and the anchor and position are then
// ignored. A size such as {0, 40} is not zero and is placed as given. The object is switched to
// `active` last, once its rectangle is set.
GameObject* panel(const std::string& name, GameObject* parent, bool active, const Place& place) {
    GameObject* p = eng::create_ui_object(name, parent);
    auto* rect = p->get_component<eng::RectTransform>();
    if (place.size == eng::Vector2{0.0f})
        rect->stretch_to_parent();
    else
        rect->place(place.anchor, place.position, place.size);
    p->set_active(active);
    return p;
}

eng::Text* text(const std::string& name, GameObject* parent, const std::string& content,
                const Place& place, int font_size) {
    eng::Text* t = panel(name, parent, true, place)->add_component<eng::Text>();
    t->text = content;
    t->font_size = font_size;
    // Centred by default; callers that want another alignment change it on the returned text, as
    // `toggle` does.
    t->alignment = eng::TextAnchor::middle_center;
    return t;
}

eng::Image* image(const std::string& name, GameObject* parent, eng::Color color,
                  const Place& place) {
    eng::Image* i = panel(name, parent, true, place)->add_component<eng::Image>();
    i->color = color;
    return i;
}

eng::Button* button(const std::string& name, GameObject* parent, const std::string& label,
                    const Place& place) {
    eng::Image* background = image(name, parent, control_grey, place);
    // The button sits on the same object as its background image, so the area that is drawn is
    // also the area that is pressed, and the background is the graphic it tints.
    auto* b = background->game_object().add_component<eng::Button>();
    b->target_graphic = background;
    // The empty place stretches the caption over the button, so it stays centred at any button
    // size.
    eng::Text* caption = text("Text", &background->game_object(), label, {}, 40);
    caption->raycast_target = false;
    return b;
}

// Give an explicit size here: the handle is a square with the slider's height as its side, 40 x 40
// for a slider of 400 x 40. With a zero size the handle's size would be zero too, and `panel`
// would stretch it over the whole slider.
eng::Slider* slider(const std::string& name, GameObject* parent, const Place& place) {
    eng::Image* background = image(name, parent, control_grey, place);
    GameObject* obj = &background->game_object();
    eng::Image* fill = image("Fill", obj, accent, {});
    fill->raycast_target = false;
    eng::Image* handle = image("Handle", obj, eng::colors::white,
                               {{0.0f, 0.5f}, {0.0f, 0.0f}, {place.size.y, place.size.y}});
    handle->raycast_target = false;
    auto* s = obj->add_component<eng::Slider>();
    s->target_graphic = background;
    // The slider works on rectangles, not on images, so the transforms of both parts are passed;
    // fill and handle must be children of the slider's object, as their places are relative to it.
    s->fill_rect = fill->game_object().get_component<eng::RectTransform>();
    s->handle_rect = handle->game_object().get_component<eng::RectTransform>();
    return s;
}

// The box is a square of the row's height and the label takes the rest. For 300 x 60 the box is
// 60, the tick 51, the gap 15 and the label 225 wide, centred at 60 + 15 + 112.5 = 187.5, so it
// ends exactly at the row's right edge.
eng::Toggle* toggle(const std::string& name, GameObject* parent, const std::string& label,
                    const Place& place) {
    const float box = place.size.y;
    GameObject* obj = panel(name, parent, true, place);
    eng::Image* background =
        image("Background", obj, toggle_box, {{0.0f, 0.5f}, {box / 2.0f, 0.0f}, {box, box}});
    // A tick while on, an empty box while off; the label right beside the box.
    eng::Image* check = image("Checkmark", &background->game_object(), accent,
                              {{0.5f, 0.5f}, {0.0f, 0.0f}, {box * 0.85f, box * 0.85f}});
    check->sprite = hud_icons::get("Tick");
    check->raycast_target = false;
    // A row too narrow for a label gets a width of 0 and not a negative one. The label's height
    // stays that of the box, so its size is not zero in both directions and `panel` does not
    // stretch it.
    const float gap = box * 0.25f, label_width = std::max(place.size.x - box - gap, 0.0f);
    eng::Text* caption =
        text("Label", obj, label,
             {{0.0f, 0.5f}, {box + gap + label_width / 2.0f, 0.0f}, {label_width, box}});
    caption->alignment = eng::TextAnchor::middle_left;
    caption->raycast_target = true;  // a click on the label flips the switch too
    auto* t = obj->add_component<eng::Toggle>();
    // Two separate roles: the background is tinted by the control's state, while the tick is the
    // graphic that shows on or off.
    t->target_graphic = background;
    t->graphic = check;
    return t;
}

eng::Image* icon_face(const std::string& name, GameObject* parent, const std::string& icon,
                      const std::string& label, const Place& place) {
    return icon_face(name, parent, icon, label, place, control_grey);
}

eng::Image* icon_face(const std::string& name, GameObject* parent, const std::string& icon,
                      const std::string& label, const Place& place, eng::Color color) {
    eng::Image* disc = image(name, parent, color, place);
    disc->sprite = hud_icons::get("Disc");
    // In a place that is not square the disc stays round, with the shorter side as its diameter;
    // `side` below uses the same length, so icon and caption follow the disc as drawn.
    disc->preserve_aspect = true;
    const float side = std::min(place.size.x, place.size.y);
    const bool captioned = !label.empty();
    // With a caption the icon moves up to leave the lower third to the text.
    const float icon_side = side * (captioned ? 0.5f : 0.62f);
    eng::Image* glyph =
        image("Icon", &disc->game_object(), eng::colors::white,
              {{0.5f, 0.5f}, {0.0f, captioned ? side * 0.1f : 0.0f}, {icon_side, icon_side}});
    glyph->sprite = hud_icons::get(icon);
    glyph->preserve_aspect = true;
    glyph->raycast_target = false;
    if (captioned) {
        // The font follows the disc, 34 for a side of 200, but does not drop below 12, which takes
        // effect for sides under about 71.
        eng::Text* caption =
            text("Label", &disc->game_object(), label,
                 {{0.5f, 0.5f}, {0.0f, -side * 0.27f}, {side * 0.9f, side * 0.22f}},
                 std::max(12, static_cast<int>(side * 0.17f)));
        caption->raycast_target = false;
    }
    return disc;
}

eng::Button* icon_button(const std::string& name, GameObject* parent, const std::string& icon,
                         const std::string& label, const Place& place) {
    eng::Image* face = icon_face(name, parent, icon, label, place);
    auto* b = face->game_object().add_component<eng::Button>();
    b->target_graphic = face;
    return b;
}

eng::TouchButton* touch_icon_button(const std::string& name, GameObject* parent,
                                    const std::string& icon, const std::string& label,
                                    const Place& place, const std::string& button_name) {
    // Blue and more see-through than the grey controls, with an alpha of 0.6 against 0.9.
    eng::Image* face = icon_face(name, parent, icon, label, place, {0.1f, 0.45f, 0.75f, 0.6f});
    auto* b = face->game_object().add_component<eng::TouchButton>();
    // `name` names the object in the scene, `button_name` the virtual input that a press drives;
    // the two may differ.
    b->button_name = button_name;
    return b;
}

eng::Image* backdrop(GameObject* dialog) {
    eng::Image* shade = image("Backdrop", dialog, dimmed, {});
    // A new child comes last and would cover the dialog, so it is moved to the front of the list,
    // where it is drawn first. This lets the backdrop be added before or after the dialog's
    // contents.
    shade->game_object().transform().set_sibling_index(0);
    return shade;
}

}  // namespace ui_build
