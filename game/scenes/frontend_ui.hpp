#pragma once
// The look shared by the front-end screens (consent, splash, menu): a canvas over the screen,
// dialogs on a dimmed backdrop and the game's colours.
#include <string>

#include "engine/math/color.hpp"
#include "game/scenes/ui_build.hpp"

namespace eng {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace frontend_ui {

inline constexpr eng::Color night{0.05f, 0.07f, 0.13f, 1.0f};
inline constexpr eng::Color panel_blue{0.1f, 0.14f, 0.24f, 0.96f};
inline constexpr eng::Color gold{0.98f, 0.76f, 0.18f, 1.0f};
inline constexpr eng::Color play_green{0.18f, 0.62f, 0.3f, 1.0f};
inline constexpr eng::Color warning_red{0.7f, 0.2f, 0.18f, 1.0f};

// A root canvas of the reference size (1920 x 1080) with this sort order.
eng::GameObject* canvas(const std::string& name, int sort_order = 0);
// A dialog: a full-screen object with a dimmed backdrop (it takes the clicks meant for what
// lies beneath) and a centred box of `size` with a title at its top; returns the box. The box's
// parent is what opens and closes.
eng::GameObject* dialog(const std::string& name, eng::GameObject* parent, const std::string& title,
                        eng::Vector2 size, bool active = false);
// ui_build::button with its image in `color`.
eng::Button* button(const std::string& name, eng::GameObject* parent, const std::string& label,
                    const ui_build::Place& place, eng::Color color, int font_size = 40);

// The coin balance in its dark strip with the coin mark; returns the text that shows it.
eng::Text* coin_wallet(eng::GameObject* parent, const ui_build::Place& place);
// The full-screen overlay a screen shows while the next scene loads: "LOADING", the bar and,
// when asked for, the percentage text under it (else null). Shown until the screen hides it.
struct LoadingOverlay {
    eng::GameObject* screen = nullptr;
    eng::Image* bar = nullptr;
    eng::Text* percentage = nullptr;
};
LoadingOverlay loading_overlay(eng::GameObject* canvas, bool with_percentage);

// The toast of the screen (Zorva_Toast) on a canvas of its own over everything, low in the
// middle.
void toast();

// The analytics and both ad network controllers, for a screen started on its own; after the
// splash the kept copies serve and these go.
void scene_services();

// The screen's music (its track in music.json, crossfaded from the last screen's) and the source
// of its button click, under "Sounds"; returns the click.
eng::AudioSource& menu_sounds(std::string track);

}  // namespace frontend_ui
