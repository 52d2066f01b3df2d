#pragma once
// The running game process: owns the world, registers the scenes and runs frames, free-running,
// driven over the driver protocol, or as a bench.
#include <chrono>
#include <memory>

#include "app/app_options.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/sdl/window.hpp"

class App {
  public:
    explicit App(AppOptions options);
    // The process exit code: 0 when the run ended normally, 2 for a bad start-up value.
    int run();

    // The fixed date the virtual clock of a headless run starts at.
    static constexpr const char* virtual_clock_start = "2026-01-01T12:00:00";

  private:
    // False when the data folder cannot hold the game's files.
    bool configure_platform();
    bool load_first_scene();
    // False when a window was required (a screenshot) but could not be opened.
    bool open_window();
    int run_driven();
    void register_screenshot_command();
    int run_frames();
    // One frame. A window backend pumps its events before it and presents after it.
    void frame();

    AppOptions options_;
    eng::World world_;
    // Declared after the world: it goes first, while the world's renderer can still free its
    // GL objects in a live context.
    std::unique_ptr<eng::Window> window_;
    std::int64_t frames_run_ = 0;
    // For the start-up figure: the time from here to the first picture on screen.
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    // Sums over windowed frames after the first (which pays for start-up).
    struct FrameSums {
        std::int64_t frames = 0;
        double interval_ms = 0.0;
        double work_ms = 0.0;
        std::int64_t draw_calls = 0;
    } frame_stats_;
    void report_frames() const;
};
