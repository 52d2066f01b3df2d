#pragma once
// One frame of the render model as plain records, all a backend reads of the world: the
// screen, the lighting, each camera's view in drawing order, the render-instance table, the
// trails as ribbons of points and the particle systems. The render system fills it from the
// components before each frame drawn (RenderSystem::prepare_frame).
#include <cstdint>
#include <vector>

#include "engine/math/bounds.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/material_block.hpp"
#include "engine/render/particle.hpp"
#include "engine/render/render_instance.hpp"
#include "engine/render/view_cull.hpp"

namespace eng {

enum class CameraClearFlags { skybox, solid_color, depth, nothing };

struct CameraView {
    Rect pixel_rect;
    CameraClearFlags clear_flags = CameraClearFlags::skybox;
    Color background_color;
    ViewCull cull;  // its view-projection and eye too
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float field_of_view = 60.0f;
    float aspect = 1.0f;
    float far_clip_plane = 1000.0f;
    bool orthographic = false;
};

struct PointLightView {
    Vector3 position{0.0f};
    float range = 0.0f;
    Vector3 color{0.0f};  // times its intensity
};

struct LightingView {
    Vector3 sun_direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Vector3 sun_color{0.0f};                   // times its intensity; black without a sun
    float shadow_strength = 0.0f;              // 0: the sun casts none
    Vector3 ambient_sky{0.0f};
    Vector3 ambient_ground{0.0f};
    // Mode (0 none, 1 linear, 2 exponential, 3 exponential squared), density, start, end.
    Vector4 fog{0.0f};
    Vector3 fog_color{0.0f};
    std::vector<PointLightView> points;  // enabled ones that light anything
};

struct RibbonPoint {
    Vector3 position{0.0f};
    float half_width = 0.0f;
    Color color;
};

// A trail of two points or more: its points are ribbon_points[first, first + count).
struct TrailView {
    std::size_t first = 0;
    std::size_t count = 0;
    const MaterialBlock* material = nullptr;  // none: white, alpha blended
    std::uint32_t layer_bit = 1;
    Bounds bounds;
};

struct ParticleView {
    const std::vector<Particle>* particles = nullptr;  // never empty
    const MaterialBlock* material = nullptr;           // none: a soft dot, additive
    bool local = true;                                 // positions in the system's space
    Matrix4 world{1.0f};                               // the system's local to world
    float velocity_stretch = 0.0f;
    std::uint32_t layer_bit = 1;
};

struct RenderFrame {
    int width = 0, height = 0;
    LightingView lighting;
    const MaterialBlock* sky = nullptr;  // the scene's sky, if any
    std::vector<CameraView> cameras;     // lowest depth first
    const RenderInstances* instances = nullptr;
    std::vector<TrailView> trails;
    std::vector<RibbonPoint> ribbon_points;
    std::vector<ParticleView> particles;
};

}  // namespace eng
