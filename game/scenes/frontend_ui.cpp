#include "game/scenes/frontend_ui.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

using eng::GameObject;

namespace frontend_ui {

GameObject* canvas(const std::string& name, int sort_order) {
    GameObject* obj = eng::create_ui_object(name);
    obj->add_component<eng::Canvas>()->sort_order = sort_order;
    obj->get_component<eng::RectTransform>()->size_delta = {1920.0f, 1080.0f};
    return obj;
}

GameObject* dialog(const std::string& name, GameObject* parent, const std::string& title,
                   eng::Vector2 size, bool active) {
    GameObject* dialog = ui_build::panel(name, parent, true);
    ui_build::backdrop(dialog);
    eng::Image* box = ui_build::image("Box", dialog, panel_blue, {{0.5f, 0.5f}, {}, size});
    ui_build::image("Rule", &box->game_object(), gold,
                    {{0.5f, 1.0f}, {0.0f, -120.0f}, {size.x - 120.0f, 4.0f}});
    eng::Text* caption =
        ui_build::text("Title", &box->game_object(), title,
                       {{0.5f, 1.0f}, {0.0f, -65.0f}, {size.x - 80.0f, 90.0f}}, 60);
    caption->font_style = eng::FontStyle::bold;
    caption->color = gold;
    dialog->set_active(active);
    return &box->game_object();
}

eng::Button* button(const std::string& name, GameObject* parent, const std::string& label,
                    const ui_build::Place& place, eng::Color color, int font_size) {
    eng::Button* b = ui_build::button(name, parent, label, place);
    b->game_object().get_component<eng::Image>()->color = color;
    if (auto* t = b->game_object().transform().find("Text"))
        if (auto* caption = t->game_object().get_component<eng::Text>()) {
            caption->font_size = font_size;
            caption->font_style = eng::FontStyle::bold;
        }
    return b;
}

}  // namespace frontend_ui
