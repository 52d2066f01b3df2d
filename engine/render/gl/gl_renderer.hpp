#pragma once
// The OpenGL renderer: draws a frame's plain records into the current GL context. Per camera
// (lowest depth first): clear or sky, opaque meshes batched by material and mesh as instanced
// draws, transparent meshes back to front, trails, additive camera-facing particles. Then what
// the screen painter puts on top (the interface, overlays). Needs a current OpenGL 3.3 core or
// ES 3.0 context. It reads nothing of the scene's objects, only the frame it is handed.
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
#include "engine/render/render_backend.hpp"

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

    void render_frame(const RenderFrame& frame) override;
    // Drawn over the 3D each frame, in screen pixels (the interface's canvases, ads).
    void set_screen_painter(std::function<void(UiPainter&)> painter) {
        screen_painter_ = std::move(painter);
    }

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
    struct Shadows {
        bool on = false;
        Matrix4 matrix{1.0f};        // world to shadow-map texture coordinates and depth
        float texel = 0.0f;          // in texture coordinates
        float normal_offset = 0.0f;  // metres
        float fade_start = 0.0f, fade_end = 0.0f;
    };

    bool build_programs();
    bool build_mesh_program(MeshVariant variant, const char* defines);
    void render_camera(const RenderFrame& frame, const CameraView& camera, GLuint framebuffer);
    void draw_sky(const MaterialBlock& sky, const Matrix4& view_proj, const LightingView& lighting);
    // The sun's shadow map around `camera`, drawn from the shadow casters in range.
    Shadows draw_shadow_map(const RenderInstances& instances, const CameraView& camera,
                            const LightingView& lighting, const QualityProfile& quality,
                            GLuint framebuffer);
    MeshVariant variant_for(const QualityProfile& quality, const Shadows& shadows) const;
    void draw_meshes(const std::vector<MeshDraw>& items, const Matrix4& view_proj,
                     const Vector3& eye, const LightingView& lighting, const Shadows& shadows,
                     MeshVariant variant);
    // Uploads the items' placements and draws them in instanced runs of one material, mesh
    // and sub-mesh; with `lit_program`, each run whose material changes applies it first.
    void draw_batches(const std::vector<MeshDraw>& items, MeshProgram* lit_program);
    void apply_material(const MeshProgram& p, const MaterialBlock& m);
    void draw_trails(const RenderFrame& frame, const CameraView& camera);
    void draw_particles(const RenderFrame& frame, const CameraView& camera);
    void set_blend(const MaterialBlock* m, bool additive);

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
    std::function<void(UiPainter&)> screen_painter_;

    // Per-frame scratch, kept to avoid reallocating.
    ViewDraws view_;
    std::vector<MeshDraw> casters_;
    std::vector<const TrailView*> trails_;
    std::vector<std::pair<Vector3, Vector3>> trail_edges_;  // left and right of each point
    std::vector<std::array<std::uint8_t, 4>> trail_shades_;
    struct ParticleBatch {
        bool additive;
        GLuint texture;
        const ParticleView* system;
    };
    std::vector<ParticleBatch> particle_order_;
    std::vector<float> instances_;
    std::vector<StreamVertex> vertices_;
    FrameStats stats_;
    int frames_since_purge_ = 0;
};

}  // namespace eng::gl
