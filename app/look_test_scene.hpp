#pragma once
// "LookTest" (build index 122), a scene the window tests use to judge the lighting: the day sky,
// grass, and the robot standing at the origin facing the sun. The left half of the screen looks
// at it from the sun's side (its sunlit front), the right half from the other side (its back,
// lit by the sky alone, with its shadow falling on the ground towards that camera). Effects
// burst beside it in the left view.
#include "engine/math/rotation.hpp"
#include "engine/math/vector.hpp"
#include "game/content/sky_presets.hpp"

namespace eng {
class World;
}

namespace look_test {

// Where the light travels along the ground (unit, y = 0), from the day sky's sun.
inline eng::Vector3 sun_heading() {
    const float yaw = sky_presets().empty() ? 0.0f : sky_presets().front().sun_angles.y;
    return eng::euler(0.0f, yaw, 0.0f) * eng::Vector3{0.0f, 0.0f, 1.0f};
}
inline constexpr eng::Vector3 robot_position{0.0f, 0.0f, 0.0f};
inline constexpr float camera_distance = 5.0f;
inline constexpr float camera_height = 2.2f;
inline constexpr float field_of_view = 50.0f;
// The two cameras (left and right half of the screen) look at this point from these eyes.
inline eng::Vector3 look_point() {
    return robot_position + eng::Vector3{0.0f, 1.1f, 0.0f};
}
inline eng::Vector3 sunlit_eye() {
    return robot_position - sun_heading() * camera_distance +
           eng::Vector3{0.0f, camera_height, 0.0f};
}
inline eng::Vector3 shaded_eye() {
    return robot_position + sun_heading() * camera_distance +
           eng::Vector3{0.0f, camera_height, 0.0f};
}

}  // namespace look_test

void register_look_test_scene(eng::World& world);
