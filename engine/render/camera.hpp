#pragma once
// A view into the world. It looks along its transform's +Z with +Y up. Screen points are in
// pixels from the bottom-left corner of the screen, +y up; viewport points are 0..1 over the
// camera's viewport rectangle; z of a screen or viewport point is the distance in front of the
// camera along its forward axis.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/color.hpp"
#include "engine/math/ray.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/render_frame.hpp"

namespace eng {

class Camera final : public Behaviour {
    ENG_COMPONENT(Camera)
    static void describe(ClassDescriber& d);

    void on_enable() override;
    void on_disable() override;

    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
    bool orthographic = false;
    float orthographic_size = 5.0f;  // half the view height in world units
    // Normalised part of the screen drawn into.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clear_flags = CameraClearFlags::skybox;
    Color background_color{0.19f, 0.3f, 0.47f, 1.0f};
    // Cameras draw from the lowest depth up.
    float depth = 0.0f;
    std::uint32_t culling_mask = 0xffffffffu;
    // An orthographic view leaves out renderers less than this many pixels across at their
    // widest: a map from far above loses nothing it could show, and every draw costs. 0 draws
    // everything.
    float cull_below_pixels = 0.0f;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    Rect pixel_rect() const;
    // Whether what these bounds hold is below cull_below_pixels on this camera's screen.
    bool too_small_to_draw(const Bounds& bounds) const;
    // What this camera leaves out, for collecting what it draws.
    ViewCull view_cull() const;
    // Everything a backend needs to draw this camera's view.
    CameraView view() const;
    float aspect() const;
    Matrix4 projection_matrix() const;
    // World to camera space (+Z forward); scale of the transform is ignored.
    Matrix4 world_to_camera_matrix() const;

    Vector3 world_to_viewport_point(const Vector3& p) const;
    Vector3 world_to_screen_point(const Vector3& p) const;
    Vector3 viewport_to_world_point(const Vector3& v) const;
    Vector3 screen_to_world_point(const Vector3& s) const;
    // From the near plane through the screen point.
    Ray screen_point_to_ray(const Vector3& s) const;
    Ray viewport_point_to_ray(const Vector3& v) const;

  private:
    Vector3 screen_to_viewport(const Vector3& s) const;
    Vector3 viewport_to_screen(const Vector3& v) const;
};

}  // namespace eng
