#pragma once
// Built-in scenes the window's tests and frame figures use, no part of the game:
// "WindowTest" (build index 110): a lit box, a textured plane, a procedural sky, a particle
// burst and a UI panel with text, a half-filled image and a button, authored for 1280 x 720;
// "WindowStress" (111): 500 boxes and 50 looping particle systems under the same sky.
#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"

namespace eng {
class World;
}

namespace window_test {

// Layout in reference pixels of the 1280 x 720 canvas (origin bottom-left), which are screen
// pixels in a 1280 x 720 window.
inline constexpr eng::Rect panel{40.0f, 420.0f, 480.0f, 260.0f};
inline constexpr eng::Color panel_color{0.08f, 0.1f, 0.2f, 1.0f};
inline constexpr eng::Rect title{60.0f, 610.0f, 440.0f, 50.0f};
inline constexpr eng::Color title_color{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr eng::Rect fill_image{60.0f, 540.0f, 300.0f, 40.0f};
inline constexpr eng::Color fill_color{0.1f, 0.9f, 0.2f, 1.0f};
inline constexpr float fill_amount = 0.5f;
inline constexpr eng::Rect button{60.0f, 450.0f, 200.0f, 60.0f};
inline constexpr eng::Color button_color{0.9f, 0.3f, 0.2f, 1.0f};

}  // namespace window_test

void register_window_test_scenes(eng::World& world);
