/*
 * Checks how a camera maps between world points, screen pixels and rays, when it skips small
 * objects, and which camera counts as the main one. A World comes first in these tests, since the
 * objects are created after it without being passed one. The projection tests then fix the screen
 * size, place a camera through the shared helper and compare pixels with values worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

using namespace eng;

namespace {

// Sets the tag as well as the pose, because the main-camera test finds its camera by that tag. The
// object is not returned; callers reach it through the component.
Camera* make_camera(const Vector3& pos, const Quaternion& rot) {
    GameObject* obj = GameObject::create("Main Camera");
    obj->set_tag("MainCamera");
    obj->transform().set_position_and_rotation(pos, rot);
    return obj->add_component<Camera>();
}

TEST(Camera, PointStraightAheadIsAtTheScreenCentre) {
    World world;
    Screen::set_size(1920, 1080);
    // Turned and raised so the centre is not a lucky identity.
    Camera* cam = make_camera({3.0f, 2.0f, -4.0f}, euler(20.0f, 35.0f, 0.0f));
    const Vector3 ahead = cam->transform().position() + cam->transform().forward() * 12.0f;
    const Vector3 s = cam->world_to_screen_point(ahead);
    EXPECT_NEAR(s.x, 960.0f, 1e-2f);
    EXPECT_NEAR(s.y, 540.0f, 1e-2f);
    // The third value is the distance from the camera, not a 0 to 1 depth: 12 units ahead gives
    // 12.
    EXPECT_NEAR(s.z, 12.0f, 1e-4f);
}

TEST(Camera, ScreenAxesAreRightAndUpFromBottomLeft) {
    World world;
    Screen::set_size(800, 600);
    Camera* cam = make_camera(vec_zero, quat_identity());
    const Vector3 right_up = cam->world_to_screen_point({1.0f, 1.0f, 10.0f});
    EXPECT_GT(right_up.x, 400.0f);
    EXPECT_GT(right_up.y, 300.0f);
    // A point on the top edge of the view: tan(fov/2) * distance above the axis.
    const float top = std::tan(glm::radians(cam->field_of_view * 0.5f)) * 10.0f;
    // Pixel rows count up from the bottom, so the top edge of a 600 pixel screen is 600, not 0.
    EXPECT_NEAR(cam->world_to_screen_point({0.0f, top, 10.0f}).y, 600.0f, 1e-2f);
}

TEST(Camera, ScreenPointToRayPassesThroughTheProjectedPoint) {
    World world;
    Screen::set_size(1280, 720);
    Camera* cam = make_camera({1.0f, 5.0f, -2.0f}, euler(30.0f, -40.0f, 0.0f));
    const Vector3 target{-3.0f, 1.0f, 6.0f};
    const Vector3 s = cam->world_to_screen_point(target);
    const Ray ray = cam->screen_point_to_ray(s);
    const Vector3 to_target = target - ray.origin;
    // The length of to_target along the ray, so ray.point(along) is the ray's closest approach to
    // the target. A positive value rules out a ray that points backwards.
    const float along = glm::dot(to_target, ray.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_LT(glm::length(ray.point(along) - target), 1e-3f);
    // Works because s still carries the depth in z; x and y alone would only fix a line.
    EXPECT_LT(glm::length(cam->screen_to_world_point(s) - target), 1e-3f);
}

TEST(Camera, ViewportRectPlacesTheCentre) {
    World world;
    Screen::set_size(1000, 500);
    Camera* cam = make_camera(vec_zero, quat_identity());
    // The rect is in fractions of the screen. Its centre is (0.5 + 0.25) * 1000 = 750 across and
    // 0.25 * 500 = 125 up.
    cam->rect = Rect(0.5f, 0.0f, 0.5f, 0.5f);
    const Vector3 s = cam->world_to_screen_point({0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(s.x, 750.0f, 1e-2f);
    EXPECT_NEAR(s.y, 125.0f, 1e-2f);
}

TEST(Camera, AnOrthographicViewLeavesOutWhatIsUnderItsPixelLimit) {
    World world;
    Screen::set_size(1280, 720);
    Camera* cam = make_camera(vec_zero, quat_identity());
    cam->orthographic = true;
    cam->orthographic_size = 40.0f;  // 80 m over a 180 px square: 2.25 px a metre
    cam->rect = Rect(0.7f, 0.7f, 0.2f, 0.25f);
    const Bounds wheel({0.0f, 0.0f, 0.0f}, {0.7f, 0.7f, 0.3f});
    const Bounds car({0.0f, 0.0f, 0.0f}, {1.8f, 1.4f, 4.2f});
    EXPECT_FALSE(cam->too_small_to_draw(wheel));  // no limit set
    cam->cull_below_pixels = 2.0f;
    // The wheel's 0.7 m side covers 0.7 * 2.25 = 1.6 px, under the limit of 2. Even the car's
    // shortest side covers 1.4 * 2.25 = 3.15 px.
    EXPECT_TRUE(cam->too_small_to_draw(wheel));
    EXPECT_FALSE(cam->too_small_to_draw(car));
    // A perspective view keeps everything: distant things are small for a while only.
    cam->orthographic = false;
    EXPECT_FALSE(cam->too_small_to_draw(wheel));
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    World world;
    GameObject* other = GameObject::create("Other");
    other->add_component<Camera>();
    Camera* main = make_camera(vec_zero, quat_identity());
    EXPECT_EQ(Camera::main(), main);
    main->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again first, so that the inactive object is the only reason left for finding no main
    // camera.
    main->set_enabled(true);
    main->game_object().set_active(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
