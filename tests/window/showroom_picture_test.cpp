// The front end's showroom in the real window: the robot selection's first picture at low and
// at medium quality, kept as showroom_<quality>.png. The floor fades into the fog with no edge
// against the sky, and the robot's shadow lies darker on the turntable than its lit top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/sdl/image_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "game/content/showroom.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 1280, height = 720;

eng::RgbaImage picture(const std::string& quality) {
    const auto shot = artifacts_dir() / ("showroom_" + quality + ".png");
    const auto log = artifacts_dir() / ("showroom_" + quality + ".log");
    std::filesystem::remove(shot);
    const int rc = run_under_xvfb(
        {test::zorva_binary(), "--data-dir",
         (artifacts_dir() / ("data-showroom-" + quality)).string(), "--scene", "PlayerSelection",
         "--quality", quality, "--width", std::to_string(width), "--height", std::to_string(height),
         "--frames", "40", "--screenshot", shot.string()},
        log);
    EXPECT_EQ(rc, 0) << read_file(log);
    eng::RgbaImage img = eng::load_png(shot);
    EXPECT_EQ(img.width, width) << "no picture at " << shot;
    return img;
}

// Mean brightness (0..255) of the pixels within `half_x`, `half_y` of a point given from the
// bottom-left.
float brightness(const eng::RgbaImage& img, const eng::Vector3& at, int half_x, int half_y) {
    const int cx = static_cast<int>(at.x), cy = img.height - 1 - static_cast<int>(at.y);
    float sum = 0.0f;
    int n = 0;
    for (int y = std::max(cy - half_y, 0); y <= std::min(cy + half_y, img.height - 1); ++y)
        for (int x = std::max(cx - half_x, 0); x <= std::min(cx + half_x, img.width - 1); ++x) {
            const std::uint8_t* p = img.at(x, y);
            sum += 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
            ++n;
        }
    return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

// Where the scene's camera shows a world point, in window pixels from the bottom-left.
class ShowroomCamera {
  public:
    ShowroomCamera() {
        eng::RenderSystem::current().screen.width = width;
        eng::RenderSystem::current().screen.height = height;
        eng::GameObject* obj = eng::GameObject::create("Camera");
        obj->transform().set_position_and_rotation(view.eye, eng::euler(view.pitch, 0.0f, 0.0f));
        camera_ = obj->add_component<eng::Camera>();
    }
    eng::Vector3 at(const eng::Vector3& p) const { return camera_->world_to_screen_point(p); }

    const ShowroomView view = showroom_views::player_selection;

  private:
    eng::World world_;
    eng::Camera* camera_;
};

TEST(ShowroomPicture, TheFloorMeetsTheSkyWithNoEdgeAndTheRobotsShadowLiesOnTheTurntable) {
    if (!have_xvfb())
        GTEST_SKIP() << "xvfb-run is not installed";
    const ShowroomCamera cam;
    const eng::Vector3 top = cam.view.stand + eng::Vector3{0.0f, turntable_top, 0.0f};
    for (const char* quality : {"low", "medium"}) {
        SCOPED_TRACE(quality);
        const eng::RgbaImage img = picture(quality);
        ASSERT_EQ(img.width, width);
        // Down the left edge, clear of the controls and beside the backdrop, the fogged floor
        // turns into the sky row by row without a step (where the floor ended it jumped by 40).
        const int horizon =
            static_cast<int>(cam.at(cam.view.eye + eng::Vector3{0.0f, 0.0f, 5000.0f}).y);
        float steepest = 0.0f;
        for (int y = horizon - 60; y < horizon + 60; ++y) {
            const float here = brightness(img, {16.0f, static_cast<float>(y), 0.0f}, 12, 0);
            const float above = brightness(img, {16.0f, static_cast<float>(y + 1), 0.0f}, 12, 0);
            steepest = std::max(steepest, std::abs(above - here));
        }
        EXPECT_LT(steepest, 6.0f) << "a step across the horizon near row " << horizon;

        // In front of the feet (the round shadow at low) or behind the robot away from the sun
        // (the shadow map at medium), against the turntable's lit left side.
        const bool low = std::string(quality) == "low";
        const eng::Vector3 shade =
            top + (low ? eng::Vector3{0.0f, 0.0f, -0.45f} : eng::Vector3{0.75f, 0.0f, 0.75f});
        const float shadow = brightness(img, cam.at(shade), 4, 3);
        const float lit = brightness(img, cam.at(top + eng::Vector3{-0.95f, 0.0f, -0.45f}), 4, 3);
        EXPECT_LT(shadow, lit * 0.8f) << "shadow " << shadow << ", lit turntable " << lit;
    }
}

}  // namespace
