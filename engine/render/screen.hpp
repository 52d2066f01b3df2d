#pragma once
// The drawable surface in pixels (origin bottom-left, +y up), its safe area (outside notches and
// rounded corners) and density. The window sets it; headless worlds keep 1920 x 1080.
#include "engine/math/rect.hpp"

namespace eng {

struct ScreenInfo {
    int width = 1920;
    int height = 1080;
    float dpi = 96.0f;
    // Empty means the whole screen.
    Rect safe_area{};
};

// Static view of the current world's screen.
class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static Rect safe_area();
    // Sizes below 1 become 1; the safe area is kept inside the screen.
    static void set_size(int width, int height);
    static void set_dpi(float dpi);
    static void set_safe_area(const Rect& area);
};

}  // namespace eng
