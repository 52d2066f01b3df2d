/*
 * Opens an SDL window with an OpenGL context, installs a renderer in the world's render system and
 * does the window's share of each frame. pump_events() begins a frame: it applies a changed
 * display request, then hands the queued events to the input devices. present() ends it: it writes
 * a waiting screenshot, swaps, holds the frame cap and records the timings. Pushed input goes
 * through SDL's own queue and so takes the same path as real input. The shared state sits in Impl,
 * whose destructor takes things down in the order GL needs.
 */
#include "engine/platform/sdl/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/application.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/sdl/ad_overlay_painter.hpp"
#include "engine/platform/sdl/canvas_painter.hpp"
#include "engine/platform/sdl/input_devices.hpp"
#include "engine/render/display.hpp"
#include "engine/render/gl/gl_device_info.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/ui_painter.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"

namespace eng {

namespace {

using Clock_ = std::chrono::steady_clock;

double ms_between(Clock_::time_point a, Clock_::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// "zorva-20260101-120000-3.png": wall-clock time and a running number.
std::filesystem::path screenshot_name(const std::filesystem::path& folder, int n) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // The stamp goes down to seconds only, so the running number keeps apart two pictures taken
    // within the same second.
    return folder / ("zorva-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
}

}  // namespace

// The state behind the window. open() fills it step by step, so the destructor has to cope with
// members that are still null when opening stops half way. `installed_in` records where the
// renderer went; the destructor and present() compare it with the current render system before
// they follow it.
struct Window::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    gl::GlRenderer* renderer = nullptr;  // owned by the world's render system
    RenderSystem* installed_in = nullptr;
    InputDevices devices;
    std::filesystem::path pending_screenshot;
    bool screenshot_written = false;
    int screenshots_taken = 0;
    Clock_::time_point frame_start = Clock_::now();
    Clock_::time_point last_present = Clock_::now();
    // The interval runs from one present to the next, waiting included; the work time runs from
    // the start of pump_events() to just before the swap.
    double interval_ms = 0.0;
    double work_ms = 0.0;
    std::array<int, 2> last_pushed_mouse{0, 0};  // window points of the last pushed mouse event
    std::uint64_t display_version = 0;           // the display request last applied

    // The game's request of window mode, size, vsync and frame cap, when it changed.
    void apply_display_request() {
        // Only a changed version counts, and the latest request is taken as a whole, so several
        // requests between two frames are applied once with the last values.
        if (Display::version() == display_version)
            return;
        display_version = Display::version();
        const DisplayRequest& r = Display::requested();
        if (r.mode == WindowMode::fullscreen) {
            SDL_DisplayMode want{}, got{};
            want.w = r.width;
            want.h = r.height;
            // The requested size need not be one the display offers, so the closest mode is chosen
            // before fullscreen is entered. When SDL finds none, the window's fullscreen mode
            // stays as it was.
            if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window), &want, &got) !=
                nullptr)
                SDL_SetWindowDisplayMode(window, &got);
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
        } else if (r.mode == WindowMode::borderless) {
            // Desktop fullscreen keeps the mode the display is in, so the requested size plays no
            // part here.
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // Fullscreen is left first, as the size set next is meant for the ordinary window.
            SDL_SetWindowFullscreen(window, 0);
            SDL_SetWindowSize(window, r.width, r.height);
        }
        // A refusal is worth a line only when vsync was asked for; failing to turn it off is
        // passed over.
        if (SDL_GL_SetSwapInterval(r.vsync ? 1 : 0) != 0 && r.vsync)
            log::info("Window: no vsync here; the frame cap keeps the pace");
        // present() reads the frame cap from these options, so a new cap holds from the next
        // present.
        options.vsync = r.vsync;
        options.frame_cap = r.frame_cap;
        log::infof("Window: {} {}x{}, vsync {}, frame cap {}", Display::mode_name(r.mode), r.width,
                   r.height, r.vsync ? "on" : "off", r.frame_cap);
        // The changes above may alter the drawable size and the pixel scale, so both are passed on
        // at once without waiting for a size event.
        update_surface();
    }

    // The display's modes, largest first, each size once.
    void list_resolutions() {
        const int display = SDL_GetWindowDisplayIndex(window);
        std::vector<Resolution> sizes;
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(display, i, &mode) != 0)
                continue;
            // SDL lists one size several times, with higher refresh rates ahead of lower ones at
            // equal colour depth. Keeping the first means that 1920x1080 at 144 and at 60 becomes
            // one entry at 144.
            const bool seen = std::any_of(sizes.begin(), sizes.end(), [&](const Resolution& r) {
                return r.width == mode.w && r.height == mode.h;
            });
            if (!seen)
                sizes.push_back({mode.w, mode.h, mode.refresh_rate});
        }
        Display::set_resolutions(std::move(sizes));
    }

    // The addresses are compared before `installed_in` is used: if the world has changed since
    // open(), the pointer may lead to a render system that is gone. A backend that someone else
    // has put in the renderer's place is left alone.
    ~Impl() {
        // GL objects go while their context is still current.
        if (installed_in != nullptr && RenderSystem::find() == installed_in &&
            installed_in->backend() == renderer)
            installed_in->set_backend(nullptr);
        // The context was made for this window, so it goes before the window does.
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        // Video stays up for the rest of the process, with the GL driver loaded (see open()).
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Tells the screen and the input devices the new size together, so that pointer positions and
    // the picture agree. It runs on opening, after a display request and on each size change.
    void update_surface() {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        SDL_GetWindowSize(window, &ww, &wh);
        Screen::set_size(pw, ph);
        Screen::set_safe_area(options.cutout.safe_area(pw, ph));
        SDL_DisplayMode mode{};
        // If the mode cannot be read, the refresh rate set earlier stays.
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0)
            Screen::set_refresh_rate(mode.refresh_rate);
        // Events come in window points while the game works in pixels: a window of 800x600 points
        // with a drawable of 1600x1200 gives a factor of 2 each way. A window size of zero falls
        // back to 1, which avoids dividing by it.
        devices.set_surface(ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f,
                            wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f, pw,
                            ph);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr needs the complete Impl to destroy it.
Window::~Window() = default;

// Each failure fills `error` and returns null; once `impl` exists, its destructor undoes what was
// opened so far. The order is fixed: attributes, window, context, renderer, and the screen's size
// at the end.
std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
    // SDL can turn touches into mouse events and mouse events into touches. Both are off because
    // the input devices handle each kind themselves, and one press would otherwise arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL video did not start: ") + SDL_GetError();
        return nullptr;
    }
    // Loaded once and kept: unloading the GL driver leaks inside it, and a later window reuses
    // the loaded one (SDL counts the loads; this one is never undone).
    static const bool gl_loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!gl_loaded) {
        error = std::string("no OpenGL library: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->options = o;
    // Attributes count only for what is created after them, so they are set before the window:
    // OpenGL ES 3.0 or a desktop 3.3 core context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (o.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (o.high_dpi)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    o.width, o.height, flags);
    if (impl->window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string(o.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") +
                SDL_GetError();
        return nullptr;
    }
    // The version strings read below need a context that is current on this thread.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        log::info("Window: no vsync here; the frame cap keeps the pace");
    log::infof("Window: {} {}x{}, {} on {}", o.title, o.width, o.height,
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // `renderer` is declared after `impl` and so is destroyed before it: when ok() is false, the
    // renderer goes while its context still exists.
    auto renderer = std::make_unique<gl::GlRenderer>(o.gles ? gl::Api::es : gl::Api::desktop);
    if (!renderer->ok()) {
        error = "renderer: " + renderer->error();
        return nullptr;
    }
    // The plain pointer is kept before ownership moves to the render system further down.
    impl->renderer = renderer.get();
    // Over the 3D: the interface, then the ad SDKs' banners and full-screen ads over
    // everything the game draws.
    renderer->set_screen_painter(
        [cutout = o.cutout, canvases = std::make_shared<CanvasPainter>()](gl::UiPainter& ui) {
            // The canvas painter lives in the callback, so its scratch containers last from frame
            // to frame. The callback holds a copy of the cut-out and refers neither to this window
            // nor to `o`, which may be gone when it runs.
            canvases->paint(ui);
            paint_ads(ui);
            // A simulated cut-out shows as the notch it stands for: nothing is seen there.
            if (cutout.edge != ScreenCutout::Edge::none)
                ui.fill(cutout.band(Screen::width(), Screen::height()), colors::black);
        });
    // True only for desktop GL on X11; an ES context gives false whatever the video driver.
    const bool glx = !o.gles && std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
    const gl::GlDeviceInfo device = gl::query_device_info(glx);
    Application::set_graphics_device(device.renderer, device.memory_mb);
    impl->installed_in = &RenderSystem::current();
    impl->installed_in->set_backend(std::move(renderer));
    // Only the diagonal density is asked for; a display that cannot tell it leaves the screen's
    // value as it was.
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl->window), &ddpi, nullptr, nullptr) == 0)
        Screen::set_dpi(ddpi);
    impl->update_surface();
    impl->list_resolutions();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// Empties the event queue and returns false once the user has asked to close. The loop goes on
// after such a request, so the events queued behind it still reach the devices.
bool Window::pump_events() {
    Impl& m = *impl_;
    // The frame's work time counts from here, so applying a display request and handling input are
    // part of it.
    m.frame_start = Clock_::now();
    m.apply_display_request();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT) {
            open = false;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                open = false;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m.devices.release_all();
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                m.update_surface();
            // Window events end here; the devices see only the other kinds.
            continue;
        }
        // Repeats are left out, so holding F12 down takes one picture. The key still goes on to
        // the devices like any other, and the picture itself is written by the next present().
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
            if (e.key.keysym.sym == SDLK_F12)
                request_screenshot(
                    screenshot_name(m.options.screenshot_folder, ++m.screenshots_taken));
        }
        m.devices.handle(e);
    }
    m.devices.end_events();
    return open;
}

// Reads the back buffer, so it belongs after the frame is drawn and before the swap, which leaves
// that buffer's contents undefined. present() calls it at that point.
RgbaImage Window::capture() const {
    RgbaImage img;
    img.width = drawable_width();
    img.height = drawable_height();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(img.width * img.height * 4));
    glReadBuffer(GL_BACK);
    // The copy below counts exactly width * 4 bytes a row. A larger alignment left set would pad
    // the rows: at 8, a row of 3 pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows run bottom to top; files run top to bottom. Alpha is forced opaque.
    img.pixels.resize(rows.size());
    const auto stride = static_cast<std::size_t>(img.width * 4);
    // With a height of 3, file row 0 takes GL row 2, row 1 stays in the middle and row 2 takes GL
    // row 0.
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&rows[static_cast<std::size_t>(img.height - 1 - y) * stride], stride,
                    &img.pixels[static_cast<std::size_t>(y) * stride]);
    // Alpha is the last of each pixel's four bytes, at 3, 7, 11 and so on.
    for (std::size_t i = 3; i < img.pixels.size(); i += 4)
        img.pixels[i] = 255;
    return img;
}

// Only notes the path; the next present() takes the picture. A second request before then replaces
// the first, and the flag is lowered so that it speaks for the newest request.
void Window::request_screenshot(std::filesystem::path path) {
    impl_->pending_screenshot = std::move(path);
    impl_->screenshot_written = false;
}

// False while the picture is still waiting and also when writing it failed.
bool Window::screenshot_written() const {
    return impl_->screenshot_written;
}

void Window::present() {
    Impl& m = *impl_;
    if (!m.pending_screenshot.empty()) {
        m.screenshot_written = save_png(m.pending_screenshot, capture());
        if (m.screenshot_written)
            log::infof("Screenshot written: {}", m.pending_screenshot.string());
        // Cleared after a failure too, so a path that cannot be written is tried once and not on
        // every frame.
        m.pending_screenshot.clear();
    }
    // Measured before the swap and the sleep, so waiting for vsync or the cap does not count as
    // work; writing a screenshot does.
    m.work_ms = ms_between(m.frame_start, Clock_::now());
    SDL_GL_SwapWindow(m.window);
    if (m.options.frame_cap > 0) {
        // A cap of 50 gives a period of 20 ms: if the last present ended at 100 ms and the swap
        // returns at 112, the thread sleeps until 120. At 125 it would not sleep at all.
        const auto period = std::chrono::duration_cast<Clock_::duration>(
            std::chrono::duration<double>(1.0 / m.options.frame_cap));
        const auto due = m.last_present + period;
        if (Clock_::now() < due)
            std::this_thread::sleep_until(due);
    }
    // Read again after the sleep. The next due time counts from this moment, so a late frame is
    // not made up for by shorter ones after it.
    const auto now = Clock_::now();
    m.interval_ms = ms_between(m.last_present, now);
    m.last_present = now;
    // Another world has its own render system, so the figures are written only while the one that
    // got this renderer is still current.
    if (m.installed_in != nullptr && RenderSystem::find() == m.installed_in) {
        const gl::FrameStats& s = m.renderer->stats();
        m.installed_in->last_frame = {true, s.draw_calls, s.triangles, m.work_ms, m.interval_ms};
    }
}

namespace {

// SDL returns 1 for a queued event, 0 for one that a filter dropped and a negative number for an
// error, so only 1 is success.
bool push(SDL_Event& e, std::string& error) {
    if (SDL_PushEvent(&e) == 1)
        return true;
    error = std::string("SDL refused the event: ") + SDL_GetError();
    return false;
}

// Screen pixels (bottom-left origin) back to window points (top-left origin).
void to_points(SDL_Window* w, Vector2 p, int& x, int& y) {
    // The reverse of the scaling in update_surface(), with y flipped: for an 800x600 window with a
    // 1600x1200 drawable, pixel (400, 1000) becomes x = 200 and y = (1200 - 1000) * 0.5 = 100.
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(w, &pw, &ph);
    SDL_GetWindowSize(w, &ww, &wh);
    const float sx = pw > 0 ? static_cast<float>(ww) / static_cast<float>(pw) : 1.0f;
    const float sy = ph > 0 ? static_cast<float>(wh) / static_cast<float>(ph) : 1.0f;
    x = static_cast<int>(std::lround(p.x * sx));
    y = static_cast<int>(std::lround((static_cast<float>(ph) - p.y) * sy));
}

}  // namespace

bool Window::push_mouse_button(Vector2 p, bool down, bool right_button, std::string& error) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id();
    e.button.button = right_button ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    to_points(impl_->window, p, e.button.x, e.button.y);
    // Kept so that the next pushed motion measures its step from this press or release.
    impl_->last_pushed_mouse = {e.button.x, e.button.y};
    return push(e, error);
}

bool Window::push_mouse_motion(Vector2 p, std::string& error) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id();
    to_points(impl_->window, p, e.motion.x, e.motion.y);
    // A pushed event has to carry its own relative motion: going from (100, 100) to (130, 90)
    // gives 30 and -10. The first motion counts from (0, 0) unless a button event came before it.
    e.motion.xrel = e.motion.x - impl_->last_pushed_mouse[0];
    e.motion.yrel = e.motion.y - impl_->last_pushed_mouse[1];
    impl_->last_pushed_mouse = {e.motion.x, e.motion.y};
    return push(e, error);
}

bool Window::push_key(std::string_view key, bool down, std::string& error) {
    const std::int32_t code = key_code(key);
    // An unknown name is refused before anything is queued.
    if (code == SDLK_UNKNOWN) {
        error = "no key named \"" + std::string(key) + "\"";
        return false;
    }
    // Zeroed, so `repeat` is 0 and the event counts as a fresh press: a pushed F12 asks for a
    // screenshot just as a real one does.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    // The physical key is looked up from the key code in the current keyboard layout, so the event
    // carries both codes.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    return push(e, error);
}

gl::GlRenderer& Window::renderer() {
    // The render system owns this object, so the reference holds only as long as the renderer
    // stays installed there.
    return *impl_->renderer;
}
std::uint32_t Window::id() const {
    return SDL_GetWindowID(impl_->window);
}
// In pixels, not window points, and asked of SDL on each call, so it follows a resize without
// waiting for the event.
int Window::drawable_width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}
int Window::drawable_height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}
double Window::frame_interval_ms() const {
    return impl_->interval_ms;
}
double Window::frame_work_ms() const {
    return impl_->work_ms;
}
int Window::draw_calls() const {
    return impl_->renderer->stats().draw_calls;
}

}  // namespace eng
