#pragma once
#include <cstdint>
#include <string>

#include "engine/render/screen_cutout.hpp"

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    bool drive = false;
    int drive_port = -1;  // -1: none
    std::string data_dir;
    bool offline = false;
    bool has_seed = false;
    std::uint64_t seed = 0;
    std::string scene;
    std::int64_t frames = -1;  // -1: until the game quits
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string bench;
    // Window: a picture of the last frame of a counted run, the GL flavour, the pace.
    std::string screenshot;
    std::string screenshot_dir;  // where the driver's screenshots may go; empty: the data folder
#ifdef __ANDROID__
    bool gles = true;  // phones have OpenGL ES only
#else
    bool gles = false;
#endif
    std::string quality;  // low, medium, high; empty: the stored choice
    bool vsync = true;
    int frame_cap = 60;        // frames per second at most; 0 uncapped
    eng::ScreenCutout cutout;  // simulated on the window's safe area
};
