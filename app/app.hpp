#pragma once
// The running game process: owns the world, registers the scenes and runs frames, free-running,
// driven over the driver protocol, or as a bench.
#include "app/app_options.hpp"
#include "engine/core/world.hpp"

class App {
  public:
    explicit App(AppOptions options);
    // The process exit code: 0 when the run ended normally, 2 for a bad start-up value.
    int run();

    // The fixed date the virtual clock of a headless run starts at.
    static constexpr const char* virtual_clock_start = "2026-01-01T12:00:00";

  private:
    void configure_platform();
    bool load_first_scene();
    int run_driven();
    int run_frames();
    // One frame. A window backend pumps its events before it and presents after it.
    void frame();

    AppOptions options_;
    eng::World world_;
};
