#pragma once
// The game window: SDL2 window with an OpenGL 3.3 core (or ES 3.0) context, the GL renderer
// installed as the current world's render backend, device input fed to the input store and
// the UI and screenshots (F12, or on request). Each shown frame's figures go to the render
// model (RenderSystem::last_frame), where the game's frame-rate counter reads them.
// Per frame: pump_events(), world.frame(), present().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.hpp"
#include "engine/platform/sdl/image_file.hpp"
#include "engine/render/screen_cutout.hpp"

namespace eng {

namespace gl {
class GlRenderer;
}

struct WindowOptions {
    std::string title = "Zorva";
    int width = 1280;  // window points
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool high_dpi = true;
    bool vsync = true;
    // Frames per second at most (0: as fast as it goes). Also holds where vsync does not.
    int frame_cap = 60;
    // Request OpenGL ES 3.0 instead of desktop OpenGL 3.3 core.
    bool gles = false;
    // Where F12 writes its pictures.
    std::filesystem::path screenshot_folder = ".";
    // The safe area reported is the whole surface unless a cut-out is simulated.
    ScreenCutout cutout;
};

class Window {
  public:
    // Opens the window and its context and installs the renderer into the current world;
    // null with the reason in `error` when the display or the context cannot be had.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events; false once the window was asked to close.
    bool pump_events();
    // Finishes the frame: a requested screenshot, the swap, the frame cap.
    void present();

    // The picture drawn so far this frame (the back buffer), top row first, alpha 255.
    RgbaImage capture() const;
    // Saved at the next present(), from the finished frame before it is shown.
    void request_screenshot(std::filesystem::path path);
    // Whether the last screenshot requested was written (false until one is).
    bool screenshot_written() const;

    // Device events put on the window's own event queue, handled at the next pump_events() as
    // if a player made them: a mouse button or move at a point in screen pixels (origin
    // bottom-left), a key by the game's name for it ("Escape", "Space", "A"). False (and the
    // reason in `error`) when SDL refuses or the key has no name.
    bool push_mouse_button(Vector2 screen_point, bool down, bool right_button, std::string& error);
    bool push_mouse_motion(Vector2 screen_point, std::string& error);
    bool push_key(std::string_view key, bool down, std::string& error);

    gl::GlRenderer& renderer();
    std::uint32_t id() const;
    int drawable_width() const;
    int drawable_height() const;
    // Milliseconds between the last two presents, and of work within the last frame.
    double frame_interval_ms() const;
    double frame_work_ms() const;
    // Draw calls of the last rendered frame.
    int draw_calls() const;

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
