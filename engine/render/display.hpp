#pragma once
// What the game asks of its window: windowed, fullscreen or borderless (a window the size of
// the desktop), the windowed size, vsync and the frame cap. The window applies a new request at
// its next frame; headless runs keep the request and apply nothing.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/screen.hpp"

namespace eng {

enum class WindowMode { windowed = 0, fullscreen = 1, borderless = 2 };

struct DisplayRequest {
    WindowMode mode = WindowMode::windowed;
    int width = 1280;  // window points, for windowed and fullscreen modes
    int height = 720;
    bool vsync = true;
    int frame_cap = 60;  // frames per second at most; 0 none
    bool operator==(const DisplayRequest&) const = default;
};

class Display {
  public:
    static void request(const DisplayRequest& r);
    static const DisplayRequest& requested();
    // Rises with every request that changes something.
    static std::uint64_t version();

    // The sizes the display offers, largest first (the window fills them in); a short list of
    // common sizes until then.
    static const std::vector<Resolution>& resolutions();
    static void set_resolutions(std::vector<Resolution> sizes);

    static std::string_view mode_name(WindowMode mode);  // "Windowed", "Fullscreen", "Borderless"
};

}  // namespace eng
