/*
 * Turns a camera's fields and its transform into matrices, pixel rectangles and rays, and converts
 * points between world, viewport and screen space. The camera joins the render system's list while
 * enabled, and main() searches that list. Nothing is cached: each query recomputes from the
 * current fields, transform and screen size. Screen conversions go through viewport space, so a
 * screen point always passes through pixel_rect() on its way to or from the world.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"

namespace eng {

void Camera::describe(ClassDescriber& d) {
    d.field("field_of_view", &Camera::field_of_view);
    d.field("near_clip_plane", &Camera::near_clip_plane);
    d.field("far_clip_plane", &Camera::far_clip_plane);
    d.field("orthographic", &Camera::orthographic);
    d.field("orthographic_size", &Camera::orthographic_size);
    d.field("clear_flags", &Camera::clear_flags);
    d.field("background_color", &Camera::background_color);
    d.field("depth", &Camera::depth);
}

void Camera::on_enable() {
    RenderSystem::current().add(this);
}

void Camera::on_disable() {
    RenderSystem::withdraw(this);
}

Camera* Camera::main() {
    for (Camera* c : RenderSystem::current().cameras())
        if (c->game_object().compare_tag("MainCamera"))
            return c;
    return nullptr;
}

// Clamping the two corners rather than the size cuts off the part of the rectangle that hangs
// outside the screen. On a 1280 pixel wide screen, a rect from x 0.5 to 1.5 gives x 640 and width
// 640.
Rect Camera::pixel_rect() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    const Vector2 lo = glm::clamp(rect.min(), Vector2{0.0f}, Vector2{1.0f});
    const Vector2 hi = glm::clamp(rect.max(), Vector2{0.0f}, Vector2{1.0f});
    return Rect(lo.x * w, lo.y * h, (hi.x - lo.x) * w, (hi.y - lo.y) * h);
}

bool Camera::too_small_to_draw(const Bounds& bounds) const {
    return view_cull().too_small(bounds);
}

ViewCull Camera::view_cull() const {
    ViewCull v;
    v.view_proj = projection_matrix() * world_to_camera_matrix();
    v.eye = transform().position();
    v.culling_mask = culling_mask;
    if (orthographic && cull_below_pixels > 0.0f) {
        v.cull_below_pixels = cull_below_pixels;
        // A view 720 pixels high with orthographic_size 5 shows 10 units, so 72 pixels per unit.
        // The floor keeps a zero size from dividing by zero.
        v.pixels_per_unit = pixel_rect().height / std::max(2.0f * orthographic_size, 1e-6f);
    }
    return v;
}

float Camera::aspect() const {
    const Rect r = pixel_rect();
    // An empty viewport reports 1, so the projection never receives a zero or undefined aspect.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

CameraView Camera::view() const {
    CameraView v;
    v.pixel_rect = pixel_rect();
    v.clear_flags = clear_flags;
    v.background_color = background_color;
    v.cull = view_cull();
    v.forward = transform().forward();
    v.rotation = transform().rotation();
    v.field_of_view = field_of_view;
    v.aspect = aspect();
    v.far_clip_plane = far_clip_plane;
    v.orthographic = orthographic;
    return v;
}

Matrix4 Camera::projection_matrix() const {
    // Guard authored values a projection cannot use.
    const float n = std::max(near_clip_plane, 1e-4f);
    // The far plane is kept beyond the near one, since equal planes would divide by zero in the
    // projection's depth terms.
    const float f = std::max(far_clip_plane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographic_size, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    // The tangent of half the angle is zero at 0 degrees and unbounded at 180, so both ends are
    // kept out. viewport_point_to_ray() must use the same limits, or picking would drift from what
    // is drawn.
    const float fov = std::clamp(field_of_view, 1e-2f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), n, f);
}

Matrix4 Camera::world_to_camera_matrix() const {
    // Built from position and rotation alone, so a transform scaled to zero still leaves a matrix
    // that can be inverted.
    const Matrix4 placed = glm::translate(Matrix4{1.0f}, transform().position()) *
                           glm::mat4_cast(transform().rotation());
    return glm::inverse(placed);
}

Vector3 Camera::world_to_viewport_point(const Vector3& p) const {
    const Vector4 view = world_to_camera_matrix() * Vector4(p, 1.0f);
    const Vector4 clip = projection_matrix() * view;
    // In perspective, w is the distance ahead of the camera, and a point on the camera's own plane
    // would divide by zero. A negative w is kept, so points behind come out mirrored; callers need
    // to check that z is positive.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::viewport_to_screen(const Vector3& v) const {
    const Rect r = pixel_rect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::screen_to_viewport(const Vector3& s) const {
    const Rect r = pixel_rect();
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::world_to_screen_point(const Vector3& p) const {
    return viewport_to_screen(world_to_viewport_point(p));
}

Ray Camera::viewport_point_to_ray(const Vector3& v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    const float n = std::max(near_clip_plane, 1e-4f);
    Vector3 origin_cam, dir_cam;
    if (orthographic) {
        // Orthographic rays all run parallel, so the viewport offset moves the origin, not the
        // direction.
        origin_cam = {nx * orthographic_size * aspect(), ny * orthographic_size, n};
        dir_cam = vec_forward;
    } else {
        const float t = std::tan(glm::radians(std::clamp(field_of_view, 1e-2f, 179.0f)) * 0.5f);
        dir_cam = {nx * t * aspect(), ny * t, 1.0f};
        // dir_cam has a z of 1 here, so scaling it by n lands exactly on the near plane.
        origin_cam = dir_cam * n;
    }
    const Quaternion rot = transform().rotation();
    return Ray(transform().position() + rot * origin_cam, rot * dir_cam);
}

Ray Camera::screen_point_to_ray(const Vector3& s) const {
    return viewport_point_to_ray(screen_to_viewport(s));
}

Vector3 Camera::viewport_to_world_point(const Vector3& v) const {
    // The point at forward distance v.z on the ray through v.
    const Ray ray = viewport_point_to_ray(v);
    const Vector3 fwd = transform().rotation() * vec_forward;
    // Dividing by the forward part of the direction turns a depth into a length along the ray.
    // With v.z 10 and a near plane of 0.3, the centre ray travels 9.7. Rays off the centre travel
    // further to reach the same depth.
    const float along = glm::dot(ray.direction, fwd);
    const float start = glm::dot(ray.origin - transform().position(), fwd);
    return ray.point(along > 1e-6f ? (v.z - start) / along : 0.0f);
}

Vector3 Camera::screen_to_world_point(const Vector3& s) const {
    return viewport_to_world_point(screen_to_viewport(s));
}

}  // namespace eng
