// The ad SDKs' pieces in a real window: the banner strip drawn where the SDK puts it, and a
// full-screen ad closed by a finger's tap on its close control or a game controller's B.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/sdl/window.hpp"
#include "engine/render/screen.hpp"
#include "engine/sdk/ad_sdk.hpp"
#include "game/core/game_actions.hpp"
#include "tests/window/sdl_window_fixture.hpp"
#include "tests/window/xvfb.hpp"

namespace {

constexpr int width = 640, height = 360;

struct AdWindow : SdlWindowFixture {
    eng::AdSdk& sdk = world.system<eng::AdSdk>();
    AdWindow() : SdlWindowFixture(width, height) {
        define_game_input_actions(eng::Input::current());
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            frame();
    }
    std::vector<eng::ShowResult> results;
    void open_ad(bool skippable) {
        eng::AdOverlay o;
        o.skippable = skippable;
        o.length = 5.0;
        ASSERT_TRUE(sdk.open_overlay(o, [this](eng::ShowResult r) { results.push_back(r); }));
    }
    eng::Vector2 close_centre() const {
        const nlohmann::json c = sdk.state_json()["showing"]["close"];
        return {c["x"].get<float>() + c["width"].get<float>() / 2.0f,
                c["y"].get<float>() + c["height"].get<float>() / 2.0f};
    }
    void push_finger(Uint32 type, eng::Vector2 screen_point) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = screen_point.x / width;
        e.tfinger.y = 1.0f - screen_point.y / height;
        e.tfinger.pressure = 1.0f;
        e.tfinger.windowID = window->id();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

const std::uint8_t* pixel(const eng::RgbaImage& img, float x, float y) {
    const int row = img.height - 1 - static_cast<int>(y);
    return img.pixels.data() +
           (static_cast<std::size_t>(row) * img.width + static_cast<int>(x)) * 4;
}

TEST(AdWindow, BannerStripIsDrawnWhereTheSdkPlacesIt) {
    ZORVA_RUN_IN_XVFB();
    AdWindow f;
    ASSERT_TRUE(f.window);
    auto banner = eng::BannerView::create("ca-app-pub-3940256099942544/6300978111",
                                          eng::AdSize::Banner, eng::AdPosition::Bottom);
    banner->load_ad(eng::AdRequest{});
    f.run(0.6);
    ASSERT_TRUE(banner->is_visible());
    f.frame();
    const eng::RgbaImage img = f.window->capture();
    const eng::Rect r = eng::banner_screen_rect(*banner, {width, height}, eng::Screen::dpi());
    EXPECT_NEAR(r.center().x, width / 2.0f, 1.0f);
    EXPECT_EQ(r.y, 0.0f);
    // Light strip with a coloured square at its left end; the game around it stays as it was.
    const std::uint8_t* inside = pixel(img, r.x + r.width - 4.0f, r.y + 3.0f);
    EXPECT_GT(inside[0] + inside[1] + inside[2], 3 * 220);
    const std::uint8_t* band = pixel(img, r.x + r.height / 2.0f, r.y + r.height / 2.0f);
    EXPECT_GT(band[2], band[0] + 60);
    const std::uint8_t* outside = pixel(img, r.x - 4.0f, r.y + 3.0f);
    EXPECT_LT(outside[0] + outside[1] + outside[2], 30);
    banner->destroy();
    f.frame();
    const eng::RgbaImage after = f.window->capture();
    const std::uint8_t* gone = pixel(after, r.x + r.width - 4.0f, r.y + 3.0f);
    EXPECT_LT(gone[0] + gone[1] + gone[2], 30);
}

TEST(AdWindow, FingerTapOnTheCloseControlAndAControllersBCloseTheAd) {
    ZORVA_RUN_IN_XVFB();
    AdWindow f;
    ASSERT_TRUE(f.window);
    f.open_ad(true);
    f.frame();
    // A tap away from the control leaves the ad; a tap on it closes it.
    f.push_finger(SDL_FINGERDOWN, {20.0f, 20.0f});
    f.push_finger(SDL_FINGERUP, {20.0f, 20.0f});
    f.frame();
    EXPECT_TRUE(f.sdk.showing());
    f.push_finger(SDL_FINGERDOWN, f.close_centre());
    f.push_finger(SDL_FINGERUP, f.close_centre());
    f.frame();
    EXPECT_FALSE(f.sdk.showing());

    // A game controller (SDL's virtual one, mapped as a standard pad).
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    f.frame();
    f.open_ad(false);
    f.frame();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    f.frame();
    EXPECT_TRUE(f.sdk.showing()) << "not skippable: B waits for its end";
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    f.run(5.1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    f.frame();
    EXPECT_FALSE(f.sdk.showing());
    // The press that closed the ad is the ad's: held on, it does not crouch the robot.
    f.frame();
    EXPECT_FALSE(eng::Input::current().get_button("Crouch"));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    f.frame();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    f.frame();
    EXPECT_TRUE(eng::Input::current().get_button("Crouch")) << "a later press crouches again";
    EXPECT_EQ(f.results,
              (std::vector<eng::ShowResult>{eng::ShowResult::Skipped, eng::ShowResult::Finished}));
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}

}  // namespace
