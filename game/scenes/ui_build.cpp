#include "game/scenes/ui_build.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

using eng::GameObject;

namespace ui_build {

namespace {
const eng::Color control_grey{0.2f, 0.22f, 0.26f, 0.9f};
const eng::Color accent{0.95f, 0.7f, 0.15f, 1.0f};
}  // namespace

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
    auto* b = background->game_object().add_component<eng::Button>();
    b->target_graphic = background;
    eng::Text* caption = text("Text", &background->game_object(), label, {}, 40);
    caption->raycast_target = false;
    return b;
}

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
    s->fill_rect = fill->game_object().get_component<eng::RectTransform>();
    s->handle_rect = handle->game_object().get_component<eng::RectTransform>();
    return s;
}

eng::Toggle* toggle(const std::string& name, GameObject* parent, const std::string& label,
                    const Place& place) {
    const float box = place.size.y;
    GameObject* obj = panel(name, parent, true, place);
    eng::Image* background =
        image("Background", obj, control_grey, {{0.0f, 0.5f}, {box / 2.0f, 0.0f}, {box, box}});
    eng::Image* check = image("Checkmark", &background->game_object(), accent,
                              {{0.5f, 0.5f}, {0.0f, 0.0f}, {box * 0.6f, box * 0.6f}});
    check->raycast_target = false;
    eng::Text* caption =
        text("Label", obj, label,
             {{0.0f, 0.5f}, {box + (place.size.x - box) / 2.0f, 0.0f}, {place.size.x - box, box}});
    caption->raycast_target = false;
    auto* t = obj->add_component<eng::Toggle>();
    t->target_graphic = background;
    t->graphic = check;
    return t;
}

}  // namespace ui_build
