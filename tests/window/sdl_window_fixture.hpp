#pragma once
// A real SDL window over a world of the test's own, stepped one 1/60 s frame at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/platform/sdl/window.hpp"

struct SdlWindowFixture {
    eng::World world;
    std::unique_ptr<eng::Window> window;

    SdlWindowFixture(int width, int height) {
        eng::WindowOptions o;
        o.width = width;
        o.height = height;
        o.frame_cap = 0;
        o.vsync = false;
        o.high_dpi = false;
        std::string error;
        window = eng::Window::open(o, error);
        EXPECT_TRUE(window) << error;
        world.set_headless(false);
    }
    void frame() {
        window->pump_events();
        world.frame(1.0 / 60.0);
        window->present();
    }
};
