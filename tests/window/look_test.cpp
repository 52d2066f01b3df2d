// The look of the game in the real window: the lit robot and its shadow in the look test scene,
// and the gameplay scene, at every quality, with the pictures kept as artefacts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "app/look_test_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/sdl/image_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using namespace window_test_support;

constexpr int width = 1280, height = 720;
const char* const qualities[] = {"low", "medium", "high"};

// The scene's picture at `quality`, kept as <scene>_<quality>.png.
eng::RgbaImage picture(const std::string& scene, const std::string& quality, int frames) {
    const std::string name = scene + "_" + quality;
    const auto shot = artifacts_dir() / (name + ".png");
    const auto log = artifacts_dir() / (name + ".log");
    std::filesystem::remove(shot);
    const int rc = run_under_xvfb(
        {test::zorva_binary(), "--data-dir", (artifacts_dir() / ("data-" + name)).string(),
         "--scene", scene, "--quality", quality, "--width", std::to_string(width), "--height",
         std::to_string(height), "--frames", std::to_string(frames), "--screenshot", shot.string()},
        log);
    EXPECT_EQ(rc, 0) << read_file(log);
    eng::RgbaImage img = eng::load_png(shot);
    EXPECT_EQ(img.width, width) << "no picture at " << shot;
    return img;
}

// A passing rerun overwrites the picture, so a failure's own is kept beside it as
// <scene>_<quality>_failed.png, with its log. Returns a note naming it.
std::string keep_failed_picture(const std::string& scene, const std::string& quality) {
    const std::string name = scene + "_" + quality;
    std::error_code ec;
    for (const char* ext : {".png", ".log"})
        std::filesystem::copy_file(artifacts_dir() / (name + ext),
                                   artifacts_dir() / (name + "_failed" + ext),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    return " (picture kept as " + (artifacts_dir() / (name + "_failed.png")).string() + ")";
}

// Mean brightness (0..255) of the pixels within `half_x`, `half_y` of a point given from the
// bottom-left.
float brightness(const eng::RgbaImage& img, const eng::Vector3& at, int half_x = 3,
                 int half_y = 3) {
    const int cx = static_cast<int>(at.x), cy = img.height - 1 - static_cast<int>(at.y);
    float sum = 0.0f;
    int n = 0;
    for (int y = cy - half_y; y <= cy + half_y; ++y)
        for (int x = cx - half_x; x <= cx + half_x; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height)
                continue;
            const std::uint8_t* p = img.at(x, y);
            sum += 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
            ++n;
        }
    return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

// Where the scene's two cameras show a world point, in window pixels.
class LookCameras {
  public:
    LookCameras() {
        eng::RenderSystem::current().screen.width = width;
        eng::RenderSystem::current().screen.height = height;
        sunlit_ = make(look_test::sunlit_eye(), 0.0f);
        shaded_ = make(look_test::shaded_eye(), 0.5f);
    }
    eng::Vector3 sunlit(const eng::Vector3& p) const { return sunlit_->world_to_screen_point(p); }
    eng::Vector3 shaded(const eng::Vector3& p) const { return shaded_->world_to_screen_point(p); }

  private:
    eng::Camera* make(const eng::Vector3& eye, float x) {
        eng::GameObject* obj = eng::GameObject::create("Camera");
        obj->transform().set_position_and_rotation(
            eye, eng::look_rotation(look_test::look_point() - eye, {0.0f, 1.0f, 0.0f}));
        auto* cam = obj->add_component<eng::Camera>();
        cam->field_of_view = look_test::field_of_view;
        cam->near_clip_plane = 0.1f;
        cam->rect = {x, 0.0f, 0.5f, 1.0f};
        return cam;
    }
    eng::World world_;
    eng::Camera* sunlit_;
    eng::Camera* shaded_;
};

TEST(LookWindow, TheShadowIsDarkerThanLitGroundAndTheRobotsBackIsNotBlack) {
    if (!have_xvfb())
        GTEST_SKIP() << "xvfb-run is not installed";
    const LookCameras cams;
    const eng::Vector3 robot = look_test::robot_position;
    const eng::Vector3 heading = look_test::sun_heading();
    const eng::Vector3 side = glm::cross(eng::Vector3{0.0f, 1.0f, 0.0f}, heading);
    const eng::Vector3 chest = robot + eng::Vector3{0.0f, 1.5f, 0.0f};
    for (const char* quality : qualities) {
        SCOPED_TRACE(quality);
        const eng::RgbaImage img = picture("LookTest", quality, 30);
        ASSERT_EQ(img.width, width);
        // Low quality's round blob lies under the feet; the shadow map's shadow reaches out
        // along the sun's way, towards the shaded camera.
        const float reach = std::string(quality) == "low" ? 0.3f : 1.1f;
        const float shadow = brightness(img, cams.shaded(robot + heading * reach));
        const float lit = brightness(img, cams.shaded(robot + heading * reach + side * 2.0f));
        EXPECT_LT(shadow, lit * 0.8f) << "shadow " << shadow << ", lit ground " << lit
                                      << keep_failed_picture("LookTest", quality);
        // The back, lit by the sky alone, keeps a good part of the sunlit front's brightness.
        const float front = brightness(img, cams.sunlit(chest));
        const float back = brightness(img, cams.shaded(chest));
        EXPECT_GT(front, back) << "the sunlit side should be the brighter";
        EXPECT_GE(back, front * 0.4f) << "back " << back << ", front " << front;
        // Ground and fog meet the sky with no edge: row by row down across the horizon of the
        // open view the brightness changes gently (where the ground ended it jumped by 19).
        const float x = static_cast<float>(width * 7 / 8);
        const auto horizon =
            static_cast<int>(cams.shaded(look_test::shaded_eye() + heading * -2000.0f).y);
        float steepest = 0.0f;
        for (int y = horizon - 40; y < horizon + 40; ++y) {
            const float here = brightness(img, {x, static_cast<float>(y), 0.0f}, 20, 0);
            const float above = brightness(img, {x, static_cast<float>(y + 1), 0.0f}, 20, 0);
            steepest = std::max(steepest, std::abs(above - here));
        }
        EXPECT_LT(steepest, 12.0f) << "a step across the horizon near row " << horizon;
    }
}

TEST(LookWindow, GamePlayAtEveryQuality) {
    if (!have_xvfb())
        GTEST_SKIP() << "xvfb-run is not installed";
    std::vector<eng::RgbaImage> shots;
    for (const char* quality : qualities) {
        SCOPED_TRACE(quality);
        shots.push_back(picture("GamePlay", quality, 60));
        ASSERT_EQ(shots.back().width, width);
        std::set<int> colours;
        for (int y = 0; y < height; y += 5)
            for (int x = 0; x < width; x += 5) {
                const std::uint8_t* p = shots.back().at(x, y);
                colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
            }
        // Textured, lit and shaded: a great many colours, not flat patches.
        EXPECT_GT(colours.size(), 3000u);
    }
    // The shadow map's shadows (medium) change the picture from low's blob shadows.
    int differing = 0;
    for (std::size_t i = 0; i < shots[0].pixels.size(); i += 4)
        differing += std::abs(shots[0].pixels[i] - shots[1].pixels[i]) > 24 ? 1 : 0;
    EXPECT_GT(differing, width * height / 100);
}

}  // namespace
