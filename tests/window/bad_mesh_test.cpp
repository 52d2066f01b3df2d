// A mesh with an index past its vertices is left out of the picture (logged), not handed to
// the GPU to read outside its buffer; the rest of the scene is drawn.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/sdl/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "tests/window/xvfb.hpp"

namespace {

void place_mesh(const char* name, eng::MeshPtr mesh, float x) {
    eng::GameObject* obj = eng::GameObject::create(name);
    obj->transform().set_position({x, 0.0f, 5.0f});
    obj->add_component<eng::MeshFilter>()->set_mesh(std::move(mesh));
    obj->add_component<eng::MeshRenderer>();
}

TEST(WindowMeshes, MeshWithAnIndexOutOfRangeIsNotDrawn) {
    ZORVA_RUN_IN_XVFB();
    eng::World world;
    eng::WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.frame_cap = 0;
    o.vsync = false;
    std::string error;
    auto window = eng::Window::open(o, error);
    ASSERT_TRUE(window) << error;
    world.set_headless(false);
    eng::GameObject::create("Camera")->add_component<eng::Camera>();
    place_mesh("Good", eng::make_box(), -1.0f);
    eng::MeshPtr bad = eng::make_box();
    bad->indices.back() = static_cast<std::uint32_t>(bad->positions.size() + 1000);
    place_mesh("Bad", bad, 1.0f);

    window->pump_events();
    world.frame(1.0 / 60.0);
    window->present();
    EXPECT_EQ(window->renderer().stats().visible_renderers, 1);

    // Mended, the mesh is drawn again.
    bad->indices.back() = 0;
    bad->mark_changed();
    window->pump_events();
    world.frame(1.0 / 60.0);
    window->present();
    EXPECT_EQ(window->renderer().stats().visible_renderers, 2);
}

}  // namespace
