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
class TouchButton;
}  // namespace eng

namespace ui_build {

// The anchor at the parent's middle.
inline const eng::Vector2 centre{0.5f, 0.5f};
// The deep blue of the menus' cards.
inline const eng::Color card_blue{0.13f, 0.19f, 0.33f, 0.96f};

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

// A round control face: a disc tinted `color` with a white icon (see hud_icons) over it and, when
// `label` is not empty, a short caption under the icon. The disc is the returned image, the
// graphic a control on its object tints.
eng::Image* icon_face(const std::string& name, eng::GameObject* parent, const std::string& icon,
                      const std::string& label, const Place& place);
eng::Image* icon_face(const std::string& name, eng::GameObject* parent, const std::string& icon,
                      const std::string& label, const Place& place, eng::Color color);
// A round button with an icon face.
eng::Button* icon_button(const std::string& name, eng::GameObject* parent, const std::string& icon,
                         const std::string& label, const Place& place);
// An on-screen button of the virtual input ("Jump", "FireBullets") with an icon face.
eng::TouchButton* touch_icon_button(const std::string& name, eng::GameObject* parent,
                                    const std::string& icon, const std::string& label,
                                    const Place& place, const std::string& button_name);
// A dimmed full-screen backdrop as the first child of a dialog, so the dialog reads over the game
// and presses cannot reach what lies beneath.
eng::Image* backdrop(eng::GameObject* dialog);

}  // namespace ui_build
