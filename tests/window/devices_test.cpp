// Device events through SDL's own event queue into a real window: pointer clicks reach the
// button under them, keys and drags drive the virtual axes and buttons.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/sdl/window.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_actions.hpp"
#include "tests/window/sdl_window_fixture.hpp"
#include "tests/window/xvfb.hpp"

namespace {

constexpr int width = 640, height = 360;

// The push helpers only queue events; the tests see their effect after the next frame(). Each
// event carries the fixture window's id, so `window` must exist first, which is why the tests
// assert it before pushing anything.
struct WindowFixture : SdlWindowFixture {
    WindowFixture() : SdlWindowFixture(width, height) {
        // Runs before any event is pushed, since the tests ask for actions and axes by name, such
        // as "Jump" or "Horizontal".
        define_game_input_actions(eng::Input::current());
    }
    // A button centred at `center` (screen pixels, origin bottom-left) counting its clicks.
    eng::Button* button(eng::GameObject* canvas, eng::Vector2 center, int& clicks) {
        eng::GameObject* obj = eng::create_ui_object("Button", canvas);
        // With the zero anchor, `center` counts from the canvas's bottom-left corner. A centre of
        // (480, 100) makes the 120 by 60 button span x 420 to 540 and y 70 to 130.
        obj->get_component<eng::RectTransform>()->place(eng::Vector2{0.0f}, center, {120, 60});
        obj->add_component<eng::Image>();
        auto* b = obj->add_component<eng::Button>();
        // The counter is captured by reference, so it must outlive every frame that can still
        // click the button.
        b->on_click.add_listener([&clicks] { ++clicks; });
        return b;
    }
    // Takes window points, y from the top. SDL_PushEvent returns 1 only when the event was queued;
    // a filtered event gives 0 and an error a negative number.
    void push_mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window->id();
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The position and the relative movement are sent as given, neither worked out from the other,
    // so the caller keeps them consistent: from (300, 200) to (340, 180) is (40, -20).
    void push_motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window->id();
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void push_key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window->id();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        // The scancode is looked up from the keycode in the current layout, so both describe the
        // same key.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST(WindowDevices, ClickReachesTheButtonUnderThePointer) {
    ZORVA_RUN_IN_XVFB();
    WindowFixture f;
    ASSERT_TRUE(f.window);
    eng::GameObject* canvas = eng::create_ui_object("Canvas");
    // One canvas unit stays one pixel, so the button centres and the pointer positions share a
    // scale.
    canvas->add_component<eng::Canvas>()->scale_mode = eng::CanvasScaleMode::constant_pixel_size;
    int left = 0, right = 0;
    f.button(canvas, {160, 180}, left);
    f.button(canvas, {480, 100}, right);
    f.frame();
    // SDL's window points run from the top-left: screen y 100 is window y 260.
    f.push_mouse(SDL_MOUSEBUTTONDOWN, 480, height - 100);
    // Released two pixels away but still over the button; press and release in one frame must
    // count as a single click.
    f.push_mouse(SDL_MOUSEBUTTONUP, 482, height - 102);
    f.frame();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    // Off both buttons: nobody is clicked, and the press fires instead.
    f.push_mouse(SDL_MOUSEBUTTONDOWN, 320, 20);
    // The release waits for a later frame, so the held state can be seen in between.
    f.frame();
    EXPECT_TRUE(eng::Input::current().get_button("FireBullets"));
    f.push_mouse(SDL_MOUSEBUTTONUP, 320, 20);
    f.frame();
    EXPECT_FALSE(eng::Input::current().get_button("FireBullets"));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
}

TEST(WindowDevices, KeysAndDragsDriveTheVirtualAxes) {
    ZORVA_RUN_IN_XVFB();
    WindowFixture f;
    ASSERT_TRUE(f.window);
    eng::Input& in = eng::Input::current();
    f.push_key(SDL_KEYDOWN, SDLK_d);
    f.push_key(SDL_KEYDOWN, SDLK_UP);
    f.push_key(SDL_KEYDOWN, SDLK_SPACE);
    f.push_key(SDL_KEYDOWN, SDLK_c);
    f.frame();
    EXPECT_EQ(in.get_axis("Horizontal"), 1.0f);
    EXPECT_EQ(in.get_axis("Vertical"), 1.0f);
    EXPECT_TRUE(in.get_button_down("Jump"));
    EXPECT_TRUE(in.get_button("Crouch"));
    // D goes up and A down within one frame, so the axis must swing from 1 straight to -1.
    f.push_key(SDL_KEYUP, SDLK_d);
    f.push_key(SDL_KEYDOWN, SDLK_a);
    f.push_key(SDL_KEYUP, SDLK_SPACE);
    f.push_key(SDL_KEYDOWN, SDLK_ESCAPE);
    f.frame();
    EXPECT_EQ(in.get_axis("Horizontal"), -1.0f);
    EXPECT_FALSE(in.get_button("Jump"));
    EXPECT_TRUE(in.get_key_down("Escape"));

    // A drag from an empty spot: right and up on the screen (SDL's y grows downwards).
    f.push_mouse(SDL_MOUSEBUTTONDOWN, 300, 200);
    // Queued behind the press, so this movement already belongs to the drag in the same frame.
    f.push_motion(340, 180, 40, -20);
    f.frame();
    EXPECT_GT(in.get_axis("Mouse X"), 0.0f);
    EXPECT_GT(in.get_axis("Mouse Y"), 0.0f);
    // No events this time: the button is still held, yet the look axis must fall back to zero.
    f.frame();
    EXPECT_EQ(in.get_axis("Mouse X"), 0.0f) << "a still pointer gives no look";
    f.push_mouse(SDL_MOUSEBUTTONUP, 340, 180);
    // Queued after the release; the other way round it would still be part of the drag.
    f.push_motion(360, 180, 20, 0);
    f.frame();
    EXPECT_EQ(in.get_axis("Mouse X"), 0.0f) << "moving without a press is no drag";
}

}  // namespace
