/*
 * Tests a point against the camera's view pyramid by measuring its offset along the camera's own
 * axes; near and far planes play no part.
 */
#include "game/camera/in_camera_view.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

bool in_camera_view(const eng::Camera& cam, const eng::Vector3& point, float margin) {
    const eng::Transform& view = cam.transform();
    const eng::Vector3 to = point - view.position();
    const float depth = glm::dot(to, view.forward());
    if (depth <= 0.0f)
        return false;
    // At depth 10 with a 60 degree field of view, half the height is about 5.77; a margin of 0.1
    // widens it to 6.35.
    const float half_height = depth * std::tan(glm::radians(cam.field_of_view) / 2.0f);
    const float half_width = half_height * cam.aspect();
    return std::abs(glm::dot(to, view.up())) <= half_height * (1.0f + margin) &&
           std::abs(glm::dot(to, view.right())) <= half_width * (1.0f + margin);
}
