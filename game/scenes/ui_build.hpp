#pragma once
// Building blocks of the game's screens as the scene editor lays them out: panels, texts,
// images and controls in anchored rectangles under a canvas.
#include <string>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace eng

namespace ui_build {

// Where a rectangle sits: anchor point in the parent, offset from it and size; a zero size
// stretches it over the parent.
struct Place {
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Vector2 position{0.0f, 0.0f};
    eng::Vector2 size{0.0f, 0.0f};
};

eng::GameObject* panel(const std::string& name, eng::GameObject* parent, bool active,
                       const Place& place = {});
eng::Text* text(const std::string& name, eng::GameObject* parent, const std::string& content,
                const Place& place, int font_size = 36);
eng::Image* image(const std::string& name, eng::GameObject* parent, eng::Color color,
                  const Place& place);
// A button with its image and a centred label.
eng::Button* button(const std::string& name, eng::GameObject* parent, const std::string& label,
                    const Place& place);
// A 0..1 slider with a fill and a handle.
eng::Slider* slider(const std::string& name, eng::GameObject* parent, const Place& place);
// A switch with a check mark and a label beside it; on at start.
eng::Toggle* toggle(const std::string& name, eng::GameObject* parent, const std::string& label,
                    const Place& place);

}  // namespace ui_build
