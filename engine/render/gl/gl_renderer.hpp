#pragma once
// The OpenGL renderer: draws the render model of a world into the current GL context. Per camera
// (lowest depth first): clear or sky, opaque meshes batched by material and mesh as instanced
// draws, transparent meshes back to front, trails, additive camera-facing particles. Then the UI
// canvases on top, then overlays. Needs a current OpenGL 3.3 core or ES 3.0 context.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/gl/frame_stats.hpp"
#include "engine/render/gl/frame_target.hpp"
#include "engine/render/gl/gl_mesh_cache.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gl_stream.hpp"
#include "engine/render/gl/shadow_map.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_system.hpp"

namespace eng {
class Camera;
class Light;
class Material;
class ParticleSystem;
class TrailRenderer;
}  // namespace eng

namespace eng::gl {

class UiPainter;

class GlRenderer final : public RenderBackend {
  public:
    // Builds the programs; check ok() (the error says which shader failed and why).
    explicit GlRenderer(Api api);
    ~GlRenderer() override;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    Api api() const { return api_; }

    void render_frame(RenderSystem& model) override;
    // Drawn after the UI each frame, in screen pixels (the frame-time overlay, ads).
    void set_overlay(std::function<void(UiPainter&)> overlay) { overlay_ = std::move(overlay); }

    const FrameStats& stats() const { return stats_; }
    UiPainter& ui() { return *ui_; }
    TextureCache& textures() { return textures_; }

  private:
    struct MeshProgram {
        Program program;
        GLint view_proj, camera_position, uv_transform, color, main_tex, lit, light_direction,
            light_color, ambient_sky, ambient_ground, point_count, point_position_range,
            point_color, fog_color, fog, emission, gloss, shadow_matrix, shadow_offset, shadow_map,
            shadow;
    };
    // Vertex-lit, without and with one shadow tap; pixel-lit, without and with nine.
    enum MeshVariant { vertex_lit, vertex_lit_shadow, pixel_lit, pixel_lit_shadow, variants };
    struct DepthProgram {
        Program program;
        GLint view_proj;
    };
    struct StreamProgram {
        Program program;
        GLint view_proj, main_tex, color, alpha_texture;
    };
    struct SkyProgram {
        Program program;
        GLint inverse_view_proj, region, top, horizon, ground, sun_color, sun_direction, sun_cos,
            exposure;
    };
    static constexpr int max_point_lights = 4;
    struct Lighting {
        Vector3 direction{0.0f, -1.0f, 0.0f};
        Vector3 color{0.0f};
        Vector3 ambient_sky{0.0f};
        Vector3 ambient_ground{0.0f};
        Vector4 fog{0.0f};
        Vector3 fog_color{0.0f};
        float shadow_strength = 0.0f;  // 0: the sun casts none
        std::vector<const Light*> points;
    };
    struct Shadows {
        bool on = false;
        Matrix4 matrix{1.0f};        // world to shadow-map texture coordinates and depth
        float texel = 0.0f;          // in texture coordinates
        float normal_offset = 0.0f;  // metres
        float fade_start = 0.0f, fade_end = 0.0f;
    };

    bool build_programs();
    bool build_mesh_program(MeshVariant variant, const char* defines);
    Lighting gather_lighting(const RenderSystem& model) const;
    void render_camera(RenderSystem& model, Camera& camera, const Lighting& lighting,
                       GLuint framebuffer);
    void draw_sky(const Material& sky, const Matrix4& view_proj, const Lighting& lighting);
    // The sun's shadow map around `camera`, drawn from the shadow casters in range.
    Shadows draw_shadow_map(RenderSystem& model, const Camera& camera, const Lighting& lighting,
                            const QualityProfile& quality, GLuint framebuffer);
    MeshVariant variant_for(const QualityProfile& quality, const Shadows& shadows) const;
    void draw_meshes(const std::vector<DrawItem>& items, const Matrix4& view_proj,
                     const Vector3& eye, const Lighting& lighting, const Shadows& shadows,
                     MeshVariant variant);
    // Uploads the items' placements and draws them in instanced runs of one material, mesh
    // and sub-mesh; with `lit_program`, each run whose material changes applies it first.
    void draw_batches(const std::vector<DrawItem>& items, MeshProgram* lit_program);
    void apply_material(const MeshProgram& p, const Material& m);
    void draw_trails(const Camera& camera, const Matrix4& view_proj);
    void draw_particles(RenderSystem& model, const Camera& camera, const Matrix4& view_proj);
    void set_blend(const Material* m, bool additive);

    Api api_;
    bool software_ = false;  // a software rasteriser (llvmpipe and the like)
    std::string error_;
    std::array<MeshProgram, variants> mesh_;
    DepthProgram depth_;
    StreamProgram stream_;
    SkyProgram sky_;
    MeshCache meshes_;
    TextureCache textures_;
    ShadowMap shadow_map_;
    FrameTarget target_;
    std::unique_ptr<StreamBuffer> stream_buffer_;
    std::unique_ptr<UiPainter> ui_;
    GLuint empty_vao_ = 0;
    // One instance buffer per pass of a frame: refilling a buffer that an earlier pass of the
    // same frame still draws from makes the driver wait for that pass to be rasterised.
    struct InstanceBuffer {
        GLuint id = 0;
        std::size_t capacity = 0;
    };
    std::vector<InstanceBuffer> instance_buffers_;
    std::size_t passes_this_frame_ = 0;
    GLuint particle_texture_ = 0;
    std::shared_ptr<Material> default_material_;
    std::function<void(UiPainter&)> overlay_;

    // Per-frame scratch, kept to avoid reallocating.
    MeshCheck drawable_;
    ViewDraws view_;
    std::vector<DrawItem> casters_;
    std::vector<std::pair<Vector3, Vector3>> trail_edges_;  // left and right of each point
    std::vector<std::array<std::uint8_t, 4>> trail_shades_;
    struct ParticleBatch {
        bool additive;
        GLuint texture;
        const ParticleSystem* system;
    };
    std::vector<ParticleBatch> particle_order_;
    std::vector<float> instances_;
    std::vector<StreamVertex> vertices_;
    FrameStats stats_;
    int frames_since_purge_ = 0;
};

}  // namespace eng::gl
