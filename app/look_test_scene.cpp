/*
 * Sets up one robot seen by two half-screen cameras from opposite sides, with effects that keep
 * bursting around it. The sun's heading from the look_test helpers decides the robot's facing,
 * both eyes and the effects' places, so a change of the sun's yaw turns the whole arrangement
 * together. Spawner objects carry the effects: each counts time in its own update and instantiates
 * its prefab when due.
 */
#include "app/look_test_scene.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "game/camera/blob_shadow.hpp"
#include "game/content/robot_model.hpp"
#include "game/content/sky_presets.hpp"
#include "game/scenes/gameplay_world.hpp"

using namespace eng;

namespace {

// Spawns a named effect at its own place every `period` seconds, the first after `first`.
class RepeatEffect final : public Behaviour {
    ENG_COMPONENT(RepeatEffect)
  public:
    std::string effect;
    // Doubles as the time of the next spawn, as update() moves it on by one period after each.
    float first = 0.0f;
    float period = 1.5f;
    void update() override {
        clock_ += Time::delta_time();
        if (clock_ < first)
            return;
        instantiate(effect, transform().position(), transform().rotation());
        // Advancing the due time instead of resetting the clock keeps the rhythm free of drift:
        // with first = 0.25 and period = 1.5 the spawns fall due at 0.25, 1.75 and 3.25. One frame
        // spawns one effect at most, so after a long frame the missed ones follow on the next
        // frames.
        first += period;
    }

  private:
    float clock_ = 0.0f;
};

void repeat_effect(const char* name, const Vector3& at, const Quaternion& rotation, float first) {
    GameObject* obj = GameObject::create(std::string(name) + " Spawner");
    obj->transform().set_position_and_rotation(at, rotation);
    auto* r = obj->add_component<RepeatEffect>();
    r->effect = name;
    r->first = first;
}

void camera_at(const char* name, const Vector3& eye, float viewport_x) {
    GameObject* obj = GameObject::create(name);
    obj->transform().set_position_and_rotation(
        eye, look_rotation(look_test::look_point() - eye, {0.0f, 1.0f, 0.0f}));
    auto* cam = obj->add_component<Camera>();
    cam->field_of_view = look_test::field_of_view;
    cam->near_clip_plane = 0.1f;
    // Half the screen's width at full height: 0 gives the left half, 0.5 the right.
    cam->rect = {viewport_x, 0.0f, 0.5f, 1.0f};
}

void build_look_test(Scene&) {
    Construction batch;
    GameObject* sun = GameObject::create("Sun");
    RenderSettings::current().sun = sun->add_component<Light>();
    // Has to be the same preset that look_test::sun_heading() reads, or the cameras would no
    // longer line up with the light. With no presets the heading falls back to yaw 0.
    if (!sky_presets().empty())
        apply_sky_preset(sky_presets().front());

    build_ground();

    // Facing the sun: its front towards the sunlit camera, its back to the shaded one.
    GameObject* robot = build_robot_model(0, "Robot");
    // A unit vector along the ground. At yaw 0 it is (0, 0, -1), which puts the sunlit eye at (0,
    // 2.2, -5) and the shaded one at (0, 2.2, 5).
    const Vector3 towards_sun = -look_test::sun_heading();
    robot->transform().set_position_and_rotation(look_test::robot_position,
                                                 look_rotation(towards_sun, {0.0f, 1.0f, 0.0f}));
    add_blob_shadow(*robot, 0.7f, all_layers);

    camera_at("Sunlit Camera", look_test::sunlit_eye(), 0.0f);
    camera_at("Shaded Camera", look_test::shaded_eye(), 0.5f);

    // The effects, to the side of the robot in the sunlit view, timed to be under way at
    // half a second (the pictures' frame).
    const Vector3 side = glm::cross(Vector3{0.0f, 1.0f, 0.0f}, towards_sun);
    const Vector3 at = look_test::robot_position;
    // Tips the forward axis from +z to +y, so effects that shoot forwards go upwards.
    const Quaternion up = euler(-90.0f, 0.0f, 0.0f);
    // Kept clear of the ground the tests read in the shaded view (in front of the robot).
    repeat_effect("Explosion", at + side * 3.5f + towards_sun * 2.5f + Vector3{0.0f, 1.0f, 0.0f},
                  up, 0.25f);
    repeat_effect("HitSparks", at - side * 1.3f + Vector3{0.0f, 1.5f, 0.0f},
                  look_rotation(towards_sun - side, {0.0f, 1.0f, 0.0f}), 0.4f);
    // Due at 0.47, just 0.03 seconds before the picture, while the dust below gets 0.4 seconds to
    // spread.
    repeat_effect("MuzzleFlash", at - side * 0.9f + towards_sun * 0.4f + Vector3{0.0f, 1.0f, 0.0f},
                  look_rotation(towards_sun, {0.0f, 1.0f, 0.0f}), 0.47f);
    repeat_effect("LandingDust", at - side * 3.2f + towards_sun * 1.5f,
                  Quaternion{1.0f, 0.0f, 0.0f, 0.0f}, 0.1f);
    GameObject* coin = GameObject::create("Coin");
    coin->transform().set_position(at + side * 1.6f + Vector3{0.0f, 0.5f, 0.0f});
    // Parented to the coin object, which has no mesh here and only marks the place.
    instantiate("PickupGlow", coin->transform().position(), up, &coin->transform());
}

}  // namespace

void register_look_test_scene(World& world) {
    world.register_scene("LookTest", 122, build_look_test);
}
