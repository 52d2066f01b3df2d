/*
 * Slides the object sideways each frame so that it appears midway between two interface elements.
 * It converts the gap in pixels to metres at the object's depth, so the result holds for any
 * screen size or field of view.
 */
#include "game/camera/keep_between_controls.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"

void KeepBetweenControls::describe(eng::ClassDescriber& d) {
    d.field("Left", &KeepBetweenControls::Left);
    d.field("Right", &KeepBetweenControls::Right);
}

void KeepBetweenControls::late_update() {
    eng::RectTransform* left = Left.get();
    eng::RectTransform* right = Right.get();
    eng::Camera* camera = eng::Camera::main();
    if (!left || !right || !camera)
        return;
    // A hidden arrow (the first robot has no previous one) still has its place.
    const float target = (left->screen_rect().center().x + right->screen_rect().center().x) / 2.0f;
    eng::Transform& t = transform();
    const eng::Vector3 on_screen = camera->world_to_screen_point(t.position());
    // At or behind the camera plane the division by depth below would fail or flip the shift's
    // sign.
    if (on_screen.z <= 0.0f)
        return;
    // Pixels a metre at this depth across the image plane.
    const float half_fov = glm::radians(camera->field_of_view) / 2.0f;
    // On a screen 1080 pixels high, at depth 5 and 60 degrees, a metre covers about 187 pixels.
    const float per_metre =
        static_cast<float>(eng::Screen::height()) / (2.0f * on_screen.z * std::tan(half_fov));
    const float shift = (target - on_screen.x) / per_metre;
    // Shifts of a tenth of a millimetre or less are skipped, so rounding noise does not move the
    // object every frame.
    if (std::abs(shift) > 1e-4f)
        t.set_position(t.position() + camera->transform().right() * shift);
}
