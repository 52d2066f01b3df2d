#pragma once
// The drawable surface in pixels (origin bottom-left, +y up), its safe area (outside notches and
// rounded corners), density and refresh rate. The window sets it; headless worlds keep
// 1920 x 1080 at 60 Hz.
#include <string>

#include "engine/math/rect.hpp"

namespace eng {

struct ScreenInfo {
    int width = 1920;
    int height = 1080;
    float dpi = 96.0f;
    int refresh_rate = 60;  // Hz
    // Empty means the whole screen.
    Rect safe_area{};
};

// A display mode; its text form is "1920 x 1080 @ 60Hz".
struct Resolution {
    int width = 0;
    int height = 0;
    int refresh_rate = 0;
    std::string to_string() const;
};

// Static view of the current world's screen.
class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static Rect safe_area();
    static Resolution current_resolution();
    // Sizes below 1 become 1; the safe area is kept inside the screen.
    static void set_size(int width, int height);
    static void set_dpi(float dpi);
    // Rates the display does not report (0 or less) read as 60 Hz.
    static void set_refresh_rate(int hz);
    static void set_safe_area(const Rect& area);
};

}  // namespace eng
