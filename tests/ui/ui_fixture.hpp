#pragma once
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ui_test {

// A 1920 x 1080 screen with one canvas authored for it.
struct UiFixture : testing::Test {
    eng::World world;
    eng::GameObject* canvas_obj = nullptr;

    UiFixture() {
        eng::Screen::set_size(1920, 1080);
        canvas_obj = make_canvas("Canvas", 0);
    }

    eng::GameObject* make_canvas(const char* name, int sort_order) {
        eng::GameObject* obj = eng::create_ui_object(name);
        auto* c = obj->add_component<eng::Canvas>();
        c->sort_order = sort_order;
        return obj;
    }

    // A child with a fixed-size rectangle centred at `center` pixels from the bottom-left.
    eng::GameObject* make_box(const char* name, eng::GameObject* parent, eng::Vector2 center,
                              eng::Vector2 size) {
        eng::GameObject* obj = eng::create_ui_object(name, parent);
        obj->get_component<eng::RectTransform>()->place(eng::Vector2{0.0f}, center, size);
        return obj;
    }
};

}  // namespace ui_test
