#include "game/scenes/frontend_ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/texture.hpp"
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
    eng::Image* backdrop = ui_build::image(name, parent, {0.0f, 0.0f, 0.0f, 0.7f}, {});
    eng::Image* box =
        ui_build::image("Box", &backdrop->game_object(), panel_blue, {{0.5f, 0.5f}, {}, size});
    ui_build::image("Rule", &box->game_object(), gold,
                    {{0.5f, 1.0f}, {0.0f, -120.0f}, {size.x - 120.0f, 4.0f}});
    eng::Text* caption =
        ui_build::text("Title", &box->game_object(), title,
                       {{0.5f, 1.0f}, {0.0f, -65.0f}, {size.x - 80.0f, 90.0f}}, 60);
    caption->font_style = eng::FontStyle::bold;
    caption->color = gold;
    backdrop->game_object().set_active(active);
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

const eng::SpritePtr& disc_sprite() {
    static const eng::SpritePtr sprite = [] {
        constexpr int n = 64;
        auto texture = eng::Texture::solid("Disc", n, n, eng::colors::clear);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - n / 2.0f;
                const float dy = static_cast<float>(y) + 0.5f - n / 2.0f;
                const float edge = n / 2.0f - std::sqrt(dx * dx + dy * dy);
                texture->set_pixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(edge, 0.0f, 1.0f)});
            }
        return eng::Sprite::create("Disc", texture);
    }();
    return sprite;
}

}  // namespace frontend_ui
