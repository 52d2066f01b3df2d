#include "engine/addons/mouse_look.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"

namespace eng {

void MouseLook::describe(ClassDescriber& d) {
    d.op("Reset", &MouseLook::reset);
    d.field("sensitivity_x", &MouseLook::sensitivity_x);
    d.field("sensitivity_y", &MouseLook::sensitivity_y);
    d.field("min_pitch", &MouseLook::min_pitch);
    d.field("max_pitch", &MouseLook::max_pitch);
    d.field("smoothing", &MouseLook::smoothing);
    d.readonly("yaw", &MouseLook::yaw);
    d.readonly("pitch", &MouseLook::pitch);
}

void MouseLook::awake() {
    reset();
}

void MouseLook::reset() {
    const Vector3 e = transform().euler_angles();
    yaw_ = target_yaw_ = e.y;
    pitch_ = target_pitch_ = std::clamp(delta_angle(0.0f, e.x), min_pitch, max_pitch);
}

void MouseLook::update() {
    const Input& in = Input::current();
    // The axes are rates (drags and sticks alike), so the turn is rate x frame time; on real
    // time, so slow motion and pauses do not make the look sluggish.
    const float dt = Time::unscaled_delta_time();
    target_yaw_ += in.get_axis("Mouse X") * sensitivity_x * dt;
    // Dragging up looks up, and positive pitch looks down.
    target_pitch_ = std::clamp(target_pitch_ - in.get_axis("Mouse Y") * sensitivity_y * dt,
                               min_pitch, max_pitch);
    const float t = smoothing > 0.0f ? 1.0f - std::exp(-dt / smoothing) : 1.0f;
    yaw_ = lerp_unclamped(yaw_, target_yaw_, t);
    pitch_ = lerp(pitch_, target_pitch_, t);
    apply();
}

void MouseLook::late_update() {
    apply();
}

void MouseLook::apply() {
    transform().set_rotation(euler(pitch_, yaw_, 0.0f));
}

}  // namespace eng
