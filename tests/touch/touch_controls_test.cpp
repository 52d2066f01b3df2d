// On-screen controls write the virtual input from pointer events the UI routes to them.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/touch_button.hpp"
#include "engine/ui/touch_joystick.hpp"
#include "engine/ui/touch_pad.hpp"

namespace {

using eng::Vector2;

// Members are initialised in declaration order, so the world exists before the current event
// system and input are looked up, and before the constructor body builds the canvas.
struct TouchControls : testing::Test {
    eng::World world;
    eng::GameObject* canvas = nullptr;
    eng::EventSystem& ui = eng::EventSystem::current();
    eng::Input& in = eng::Input::current();

    TouchControls() {
        eng::Screen::set_size(1920, 1080);
        canvas = eng::create_ui_object("Canvas");
        canvas->add_component<eng::Canvas>();  // authored for 1920 x 1080: scale 1
    }
    // Puts a control of the given type on the canvas, centred on a point in screen pixels. The
    // image gives the pointer something to hit.
    template <class T>
    T* control(const char* name, Vector2 center, Vector2 size) {
        eng::GameObject* obj = eng::create_ui_object(name, canvas);
        obj->get_component<eng::RectTransform>()->place(Vector2{0.0f}, center, size);
        obj->add_component<eng::Image>();
        return obj->add_component<T>();
    }
};

TEST_F(TouchControls, JoystickGivesTheOffsetInsideTheUnitCircleAndRecentres) {
    auto* stick = control<eng::TouchJoystick>("Stick", {200, 200}, {200, 200});
    stick->radius = 80.0f;
    // The press is 40 pixels right of the centre: 40 / 80 = 0.5 of the radius.
    ui.pointer_down(1, {240, 200});
    EXPECT_FLOAT_EQ(in.get_axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(in.get_axis("Vertical"), 0.0f);
    // The point is outside the 200-pixel box, yet the pointer that pressed the stick still moves
    // it. The offset 200 / 80 = 2.5 is cut to length 1.
    ui.pointer_move(1, {200, 400});  // far above: clamped to the rim
    EXPECT_NEAR(in.get_axis("Vertical"), 1.0f, 1e-6f);
    EXPECT_NEAR(in.get_axis("Horizontal"), 0.0f, 1e-6f);
    ui.pointer_up(1, {200, 400});
    EXPECT_EQ(in.get_axis("Vertical"), 0.0f);
}

// The axis reads as a rate, so each frame's value is multiplied by its dt to get the turn. The sum
// must be the same for all three frame rates.
TEST_F(TouchControls, DragPadTurnsByTheDragWhateverTheFrameRate) {
    control<eng::TouchPad>("Pad", {1400, 540}, {1000, 1000});
    in.set_drag_scale(2.0f);
    // Half the screen's width (960 of 1920 pixels) dragged right in four moves, one a frame.
    for (double dt : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        SCOPED_TRACE(dt);
        world.frame(dt);
        ui.pointer_down(2, {1000, 540});
        double turned = 0.0, lifted = 0.0;
        for (int i = 1; i <= 4; ++i) {
            // Four moves of 240 right and 40 down make 960 and -160 pixels. Divided by the width
            // of 1920 and scaled by 2, they give 1.0 and about -0.167; the vertical drag is
            // divided by the width too.
            ui.pointer_move(2, {1000.0f + 240.0f * static_cast<float>(i), 540.0f - 40.0f * i});
            world.frame(dt);
            turned += in.get_axis("Mouse X") * dt;
            lifted += in.get_axis("Mouse Y") * dt;
        }
        EXPECT_NEAR(turned, 0.5 * 2.0, 1e-5);
        EXPECT_NEAR(lifted, -160.0 / 1920.0 * 2.0, 1e-5);
        // A frame without a move must read zero, or a resting finger would keep turning the view.
        world.frame(dt);
        EXPECT_EQ(in.get_axis("Mouse X"), 0.0f) << "a held, still finger";
        ui.pointer_up(2, {1960, 380});
    }
    // The drag adds to what other sources hold on the axis.
    in.set_axis("Mouse X", 0.7f);
    world.frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(in.get_axis("Mouse X"), 0.7f);
}

TEST_F(TouchControls, ButtonIsHeldWhilePressedAndReleasedWhenDisabled) {
    auto* jump = control<eng::TouchButton>("Jump", {1700, 200}, {150, 150});
    ui.pointer_down(3, {1700, 200});
    world.frame(1.0 / 60.0);
    // The button's state is read after a frame has run, for the press as for the release.
    EXPECT_TRUE(in.get_button_down("Jump"));
    ui.pointer_up(3, {1700, 200});
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(in.get_button("Jump"));
    ui.pointer_down(3, {1700, 200});
    // No pointer_up follows, so hiding the control must itself release the button, or the jump
    // would stay held.
    jump->game_object().set_active(false);
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(in.get_button("Jump")) << "a hidden button lets go";
}

}  // namespace
