/*
 * Draws a frame with OpenGL: the cameras render into a target that may be multisampled, which is
 * resolved before the interface is painted on top. For each camera the sun's shadow map comes
 * first, then the clear, opaque meshes, sky, transparent meshes, trails and particles, an order
 * the depth test and blending depend on. Mesh passes go through draw_batches(), which uploads
 * matrices per instance and issues instanced draws; trails and particles are built as quads on the
 * CPU and streamed. GL state carries over between these steps, and the scratch vectors are members
 * reused from pass to pass.
 */
#include "engine/render/gl/gl_renderer.hpp"

#include <algorithm>
#include <cmath>

#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "engine/platform/log.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/gl/gl_shaders.hpp"
#include "engine/render/gl/ui_painter.hpp"
#include "engine/render/shadow_fit.hpp"
#include "engine/render/sky_region.hpp"

namespace eng::gl {

namespace {

// A 4x4 model matrix followed by a 3x3 normal matrix: 25 floats, or 100 bytes per instance.
// draw_batches() writes and describes exactly this layout.
constexpr std::size_t floats_per_instance = 16 + 9;
constexpr int purge_interval_frames = 300;

// The sky's gradient ends in this colour at `sky_ground_sine` below the horizon.
constexpr float sky_ground_sine = 0.125f;

// The clear colour below the sky and the sky's own gradient must agree, or a seam shows where
// the sky stops.
Color sky_ground_color(const MaterialBlock& sky) {
    // The same product draw_sky() feeds its shader: ground colour times tint, with the exposure on
    // top. Alpha is forced to 1 because the multiplication would scale it too.
    const Color c = sky.sky_ground * sky.color * sky.exposure;
    return {c.r, c.g, c.b, 1.0f};
}

// A soft round dot: the look of a particle whose material has no texture.
std::vector<std::uint8_t> soft_dot(int size) {
    // RGBA, white throughout; only alpha varies, so a particle's own colour tints the dot.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4));
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are measured from pixel centres and scaled so that 1 is the edge of the
            // circle. The corners lie beyond it and are clamped to 1, which makes them fully
            // transparent.
            const float dx = (static_cast<float>(x) + 0.5f - r) / r;
            const float dy = (static_cast<float>(y) + 0.5f - r) / r;
            const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
            // Squaring makes the dot fade quickly: halfway out, d = 0.5 gives a = 0.25, stored as
            // 64.
            const float a = (1.0f - d) * (1.0f - d);
            std::uint8_t* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return px;
}

}  // namespace

// Needs a current context. A failed program or painter leaves its message in error_ and stops
// here, with the later members still unset.
GlRenderer::GlRenderer(Api api) : api_(api) {
    if (!build_programs())
        return;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Picks the default quality from the driver's name; it comes before the log line so that the
    // level reported is the one in effect.
    QualitySettings::set_default_for_renderer(renderer != nullptr ? renderer : "");
    software_ = QualitySettings::is_software_renderer(renderer != nullptr ? renderer : "");
    log::infof("GL renderer: {}; drawing at {} quality", renderer != nullptr ? renderer : "?",
               QualitySettings::name(QualitySettings::level()));
    stream_buffer_ = std::make_unique<StreamBuffer>();
    ui_ = std::make_unique<UiPainter>(api_, textures_, *stream_buffer_, stats_);
    if (!ui_->ok()) {
        error_ = ui_->error();
        return;
    }
    glGenVertexArrays(1, &empty_vao_);
    const auto dot = soft_dot(64);
    particle_texture_ = TextureCache::create(64, 64, dot.data(), true, false);
}

GlRenderer::~GlRenderer() {
    if (empty_vao_ != 0)
        glDeleteVertexArrays(1, &empty_vao_);
    for (const InstanceBuffer& b : instance_buffers_)
        glDeleteBuffers(1, &b.id);
    if (particle_texture_ != 0)
        glDeleteTextures(1, &particle_texture_);
}

// Compiles one variant of the shared mesh shader and looks up its uniforms. A variant that lacks a
// uniform gets -1, which GL ignores when setting values, so draw_meshes() can treat the variants
// alike.
bool GlRenderer::build_mesh_program(MeshVariant variant, const char* defines) {
    std::string err;
    MeshProgram& mp = mesh_[variant];
    if (!mp.program.build(api_, shaders::mesh_vertex, shaders::mesh_fragment, err, defines)) {
        // The defines are part of the message because they are what tells one failed variant from
        // another.
        error_ = std::string("mesh program (") + defines + "): " + err;
        return false;
    }
    Program& m = mp.program;
    mp.view_proj = m.uniform("u_view_proj");
    mp.camera_position = m.uniform("u_camera_position");
    mp.uv_transform = m.uniform("u_uv_transform");
    mp.color = m.uniform("u_color");
    mp.main_tex = m.uniform("u_main_tex");
    mp.lit = m.uniform("u_lit");
    mp.light_direction = m.uniform("u_light_direction");
    mp.light_color = m.uniform("u_light_color");
    mp.ambient_sky = m.uniform("u_ambient_sky");
    mp.ambient_ground = m.uniform("u_ambient_ground");
    mp.point_count = m.uniform("u_point_count");
    mp.point_position_range = m.uniform("u_point_position_range");
    mp.point_color = m.uniform("u_point_color");
    mp.fog_color = m.uniform("u_fog_color");
    mp.fog = m.uniform("u_fog");
    mp.emission = m.uniform("u_emission");
    mp.gloss = m.uniform("u_gloss");
    mp.shadow_matrix = m.uniform("u_shadow_matrix");
    mp.shadow_offset = m.uniform("u_shadow_offset");
    mp.shadow_map = m.uniform("u_shadow_map");
    mp.shadow = m.uniform("u_shadow");
    return true;
}

// Builds the four mesh variants, then the depth, stream and sky programs, and stops at the first
// failure. The shadowed variants differ in SHADOW_TAPS as well: 1 for vertex lighting, 9 for pixel
// lighting.
bool GlRenderer::build_programs() {
    if (!build_mesh_program(vertex_lit, "") ||
        !build_mesh_program(vertex_lit_shadow, "#define SHADOWS\n#define SHADOW_TAPS 1\n") ||
        !build_mesh_program(pixel_lit, "#define PER_PIXEL\n") ||
        !build_mesh_program(pixel_lit_shadow,
                            "#define PER_PIXEL\n#define SHADOWS\n#define SHADOW_TAPS 9\n"))
        return false;
    std::string err;
    if (!depth_.program.build(api_, shaders::depth_vertex, shaders::depth_fragment, err)) {
        error_ = "depth program: " + err;
        return false;
    }
    depth_.view_proj = depth_.program.uniform("u_view_proj");

    if (!stream_.program.build(api_, shaders::stream_vertex, shaders::stream_fragment, err)) {
        error_ = "stream program: " + err;
        return false;
    }
    Program& s = stream_.program;
    stream_.view_proj = s.uniform("u_view_proj");
    stream_.main_tex = s.uniform("u_main_tex");
    stream_.color = s.uniform("u_color");
    stream_.alpha_texture = s.uniform("u_alpha_texture");

    if (!sky_.program.build(api_, shaders::sky_vertex, shaders::sky_fragment, err)) {
        error_ = "sky program: " + err;
        return false;
    }
    Program& k = sky_.program;
    sky_.inverse_view_proj = k.uniform("u_inverse_view_proj");
    sky_.region = k.uniform("u_region");
    sky_.top = k.uniform("u_top");
    sky_.horizon = k.uniform("u_horizon");
    sky_.ground = k.uniform("u_ground");
    sky_.sun_color = k.uniform("u_sun_color");
    sky_.sun_direction = k.uniform("u_sun_direction");
    sky_.sun_cos = k.uniform("u_sun_cos");
    sky_.exposure = k.uniform("u_exposure");
    return true;
}

void GlRenderer::render_frame(const RenderFrame& frame) {
    // A constructor that stopped early may have left ui_ and the stream buffer null, so nothing
    // below may run in that case.
    if (!ok())
        return;
    stats_ = {};
    // Starts handing out the instance buffers from the first one again; draw_batches() takes one
    // per pass.
    passes_this_frame_ = 0;
    const int w = frame.width, h = frame.height;
    // The name is passed on to the cameras, because the shadow pass binds another framebuffer and
    // has to return to this one.
    const GLuint framebuffer = target_.begin(w, h, QualitySettings::current().msaa_samples);
    glViewport(0, 0, w, h);
    // glClear obeys both the scissor box and the depth mask, so both are opened first. This clear
    // also blackens parts of the window that no camera's rectangle covers.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const CameraView& camera : frame.cameras) {
        render_camera(frame, camera, framebuffer);
        // A software rasteriser's threads start on a flushed camera while this thread goes on
        // with the next camera and the interface; a tiled GPU is better left unflushed.
        if (software_)
            glFlush();
    }
    target_.resolve();

    // The last camera may have left the viewport on its own rectangle; the interface covers the
    // whole window.
    glViewport(0, 0, w, h);
    ui_->begin(w, h);
    if (screen_painter_)
        screen_painter_(*ui_);
    ui_->end();

    // Looking through the caches for dead sources is done every 300 frames, about 5 seconds at 60
    // frames per second. It comes after drawing, when the mesh pointers handed out this frame are
    // no longer in use.
    if (++frames_since_purge_ >= purge_interval_frames) {
        frames_since_purge_ = 0;
        meshes_.purge();
        textures_.purge();
    }
}

// Draws one camera's view into its pixel rectangle. Depth testing, blending and face culling are
// off again when it returns normally.
void GlRenderer::render_camera(const RenderFrame& frame, const CameraView& camera,
                               GLuint framebuffer) {
    const LightingView& lighting = frame.lighting;
    const Rect px = camera.pixel_rect;
    const auto x = static_cast<GLint>(std::lround(px.x)), y = static_cast<GLint>(std::lround(px.y));
    const auto w = static_cast<GLsizei>(std::lround(px.width)),
               h = static_cast<GLsizei>(std::lround(px.height));
    // A rectangle that rounds to nothing is skipped before any shadow work is spent on it.
    if (w <= 0 || h <= 0)
        return;
    const QualityProfile& quality = QualitySettings::current();
    // Comes before the viewport, scissor and clear, because it draws into the shadow map and then
    // goes back to the camera's framebuffer.
    const Shadows shadows =
        draw_shadow_map(*frame.instances, camera, lighting, quality, framebuffer);
    const MeshVariant variant = variant_for(quality, shadows);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport does not limit glClear; the scissor does, and so keeps one camera's clear out
    // of another's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const Matrix4& view_proj = camera.cull.view_proj;
    const MaterialBlock* sky = frame.sky;
    // A skybox camera without a usable sky material falls back to clearing with its background
    // colour.
    const bool draw_sky_now =
        camera.clear_flags == CameraClearFlags::skybox && sky != nullptr && sky->sky;
    switch (camera.clear_flags) {
        case CameraClearFlags::skybox:
        case CameraClearFlags::solid_color: {
            // Below its region the sky is its ground colour.
            const Color c = draw_sky_now ? sky_ground_color(*sky) : camera.background_color;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    // LEQUAL and not LESS: the sky lies at the far plane, the same depth the buffer was cleared
    // to, and would otherwise fail the test.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise on screen in the left-handed frame.
    glFrontFace(GL_CW);

    // Sorts the instances this camera sees into view_.opaque and view_.transparent; view_ is
    // overwritten by the next camera.
    collect_view(*frame.instances, camera.cull, view_);
    stats_.visible_renderers += view_.visible_renderers;
    stats_.culled_renderers += view_.culled_renderers;
    const Vector3 eye = camera.cull.eye;
    draw_meshes(view_.opaque, view_proj, eye, lighting, shadows, variant);
    // The sky fills only what opaque geometry left uncovered (depth test at the far plane).
    if (draw_sky_now)
        draw_sky(*sky, view_proj, lighting);
    // After the sky, so that glass and the like blend over it; drawn earlier, they write no depth
    // and the sky would cover them.
    draw_meshes(view_.transparent, view_proj, eye, lighting, shadows, variant);
    // Trail and particle quads are built in the shader's world space towards the viewer and should
    // show whichever way they wind.
    glDisable(GL_CULL_FACE);
    draw_trails(frame, camera);
    draw_particles(frame, camera);
    // set_blend() has turned depth writes off for blended draws, and a later depth clear would do
    // nothing with them off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

// Draws the sky as a few triangles covering the part of the view where it shows; the rest keeps
// the clear colour, which render_camera() set to the matching ground colour.
void GlRenderer::draw_sky(const MaterialBlock& sky, const Matrix4& view_proj,
                          const LightingView& lighting) {
    const Matrix4 inv = glm::inverse(view_proj);
    const std::vector<Vector2> region = sky_region(inv, sky_ground_sine);
    // Nothing of the sky is in view. The check also protects region[0] below.
    if (region.empty())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The sky is tested against depth but leaves none, so the transparent meshes that follow are
    // not affected by it.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.program.use();
    glUniformMatrix4fv(sky_.inverse_view_proj, 1, GL_FALSE, &inv[0][0]);
    glUniform2fv(sky_.region, static_cast<GLsizei>(region.size()), &region[0].x);
    const Color tint = sky.color;
    // The tint is applied here, on the CPU; the exposure goes to the shader separately.
    auto put = [&](GLint loc, const Color& c) {
        const Color t = c * tint;
        glUniform3f(loc, t.r, t.g, t.b);
    };
    put(sky_.top, sky.sky_top);
    put(sky_.horizon, sky.sky_horizon);
    put(sky_.ground, sky.sky_ground);
    const Color sun = sky.sun_color;
    glUniform3f(sky_.sun_color, sun.r, sun.g, sun.b);
    glUniform3f(sky_.sun_direction, lighting.sun_direction.x, lighting.sun_direction.y,
                lighting.sun_direction.z);
    // sun_size is an angle in degrees. Comparing cosines spares the shader an arc cosine; a size
    // of 5 becomes about 0.9962.
    glUniform1f(sky_.sun_cos, std::cos(glm::radians(sky.sun_size)));
    glUniform1f(sky_.exposure, sky.exposure);
    // The corners come from the u_region uniform and not from a buffer, yet a core profile refuses
    // to draw without a bound VAO, hence the empty one.
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(region.size()));
    stats_.count_draw(static_cast<int>(region.size() / 3));
    glDepthMask(GL_TRUE);
    // Transparent meshes are drawn next and rely on culling being on.
    glEnable(GL_CULL_FACE);
}

// Renders depth as seen from the sun and returns what the mesh shader needs to look it up. The
// result stays off when the quality level has no shadow map, the light casts no shadow, the camera
// is orthographic or the map cannot be started.
GlRenderer::Shadows GlRenderer::draw_shadow_map(const RenderInstances& instances,
                                                const CameraView& camera,
                                                const LightingView& lighting,
                                                const QualityProfile& quality, GLuint framebuffer) {
    Shadows out;
    if (!quality.shadow_map || lighting.shadow_strength <= 0.0f || camera.orthographic)
        return out;
    ShadowView view;
    view.eye = camera.cull.eye;
    view.forward = camera.forward;
    view.field_of_view = camera.field_of_view;
    view.aspect = camera.aspect;
    // Shadows never reach past the camera's far plane, so a short view spends the map's resolution
    // on a smaller area.
    const float distance = std::min(quality.shadow_distance, camera.far_clip_plane);
    // Towards the sun, far enough for the tallest building outside the view to reach in.
    constexpr float caster_reach = 60.0f;
    const ShadowFit fit = fit_sun_shadow(view, lighting.sun_direction, distance,
                                         quality.shadow_resolution, caster_reach);

    // Culled against the sun's frustum and not the camera's: an object outside the view can still
    // throw its shadow into it.
    collect_casters(instances, camera.cull.culling_mask, Frustum(fit.view_proj), casters_);
    if (!shadow_map_.begin(quality.shadow_resolution))
        return out;
    // Both faces cast: ground-level planes and open shells still shadow what is under them.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Only depth is wanted. The mask must be opened again afterwards, since it would also block
    // the camera's colour clear.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    depth_.program.use();
    glUniformMatrix4fv(depth_.view_proj, 1, GL_FALSE, &fit.view_proj[0][0]);
    // A null program means no materials are applied, so the depth program stays in use for the
    // whole pass.
    draw_batches(casters_, nullptr);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    shadow_map_.end(framebuffer);

    // Clip space -1..1 to texture space 0..1.
    const Matrix4 bias =
        glm::translate(Matrix4{1.0f}, Vector3{0.5f}) * glm::scale(Matrix4{1.0f}, Vector3{0.5f});
    out.on = true;
    out.matrix = bias * fit.view_proj;
    // One step in texture coordinates, 1/2048 for a map 2048 wide; the normal offset is instead
    // based on the fit's own texel.
    out.texel = 1.0f / static_cast<float>(shadow_map_.resolution());
    out.normal_offset = fit.texel * 1.5f;
    out.fade_end = distance;
    // Shadows fade over the last fifth of the distance, from 40 to 50 when it is 50, so they do
    // not end in a hard line.
    out.fade_start = distance * 0.8f;
    return out;
}

GlRenderer::MeshVariant GlRenderer::variant_for(const QualityProfile& quality,
                                                const Shadows& shadows) const {
    if (!quality.per_pixel_lighting)
        return shadows.on ? vertex_lit_shadow : vertex_lit;
    return shadows.on ? pixel_lit_shadow : pixel_lit;
}

// Sets blending and depth writes together. A null material counts as blended, which is how trails
// and particles use it; additive wins over an opaque material.
void GlRenderer::set_blend(const MaterialBlock* m, bool additive) {
    if (m != nullptr && !m->transparent && !additive) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    // Blended surfaces are still tested against depth but do not write it, so they cannot hide one
    // another.
    glDepthMask(GL_FALSE);
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

void GlRenderer::apply_material(const MeshProgram& p, const MaterialBlock& m) {
    glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
    const Vector4& uv = m.uv_transform;
    glUniform4f(p.uv_transform, uv.x, uv.y, uv.z, uv.w);
    glUniform1f(p.lit, m.lit ? 1.0f : 0.0f);
    glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform1f(p.gloss, m.gloss);
    // The unit is chosen before the lookup because get() may upload, and an upload binds its
    // texture to the active unit. With unit 1 active it would push out the shadow map.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.get(m.main_texture));
    set_blend(&m, m.additive);
}

// Sets what is common to the whole pass, such as camera, lights, fog and shadows, and leaves
// materials and matrices to draw_batches().
void GlRenderer::draw_meshes(const std::vector<MeshDraw>& items, const Matrix4& view_proj,
                             const Vector3& eye, const LightingView& lighting,
                             const Shadows& shadows, MeshVariant variant) {
    if (items.empty())
        return;
    MeshProgram& p = mesh_[variant];
    p.program.use();
    glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, &view_proj[0][0]);
    glUniform3f(p.camera_position, eye.x, eye.y, eye.z);
    glUniform1i(p.main_tex, 0);
    glUniform3f(p.light_direction, lighting.sun_direction.x, lighting.sun_direction.y,
                lighting.sun_direction.z);
    glUniform3f(p.light_color, lighting.sun_color.x, lighting.sun_color.y, lighting.sun_color.z);
    glUniform3f(p.ambient_sky, lighting.ambient_sky.x, lighting.ambient_sky.y,
                lighting.ambient_sky.z);
    glUniform3f(p.ambient_ground, lighting.ambient_ground.x, lighting.ambient_ground.y,
                lighting.ambient_ground.z);
    std::array<Vector4, max_point_lights> point_places{};
    std::array<Vector3, max_point_lights> point_colors{};
    // The shader's arrays have a fixed size, so lights beyond max_point_lights are dropped in list
    // order.
    const std::size_t shown = std::min<std::size_t>(lighting.points.size(), max_point_lights);
    const auto points = static_cast<GLsizei>(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const PointLightView& l = lighting.points[i];
        // Position and range share one vec4, with the range in w.
        point_places[i] = Vector4(l.position, l.range);
        point_colors[i] = l.color;
    }
    glUniform1i(p.point_count, points);
    if (points > 0) {
        glUniform4fv(p.point_position_range, points, &point_places[0].x);
        glUniform3fv(p.point_color, points, &point_colors[0].x);
    }
    glUniform3f(p.fog_color, lighting.fog_color.x, lighting.fog_color.y, lighting.fog_color.z);
    glUniform4f(p.fog, lighting.fog.x, lighting.fog.y, lighting.fog.z, lighting.fog.w);
    if (shadows.on) {
        glUniformMatrix4fv(p.shadow_matrix, 1, GL_FALSE, &shadows.matrix[0][0]);
        glUniform1f(p.shadow_offset, shadows.normal_offset);
        glUniform4f(p.shadow, lighting.shadow_strength, shadows.texel, shadows.fade_start,
                    shadows.fade_end);
        // The shadow map stays on texture unit 1 for the pass while materials change unit 0.
        glUniform1i(p.shadow_map, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_map_.texture());
        // Later code expects unit 0: draw_particles() looks up textures, and may upload them,
        // before it selects a unit itself.
        glActiveTexture(GL_TEXTURE0);
    }
    draw_batches(items, &p);
}

// Draws a list in which neighbours that match go out as one instanced draw. Only adjacent items
// are joined, so the order of the list decides how many draws are needed. Without a program,
// materials are left alone.
void GlRenderer::draw_batches(const std::vector<MeshDraw>& items, MeshProgram* lit_program) {
    if (items.empty())
        return;
    // Every instance of the pass goes up in one buffer; batches draw ranges of it.
    instances_.resize(items.size() * floats_per_instance);
    for (std::size_t i = 0; i < items.size(); ++i) {
        float* out = &instances_[i * floats_per_instance];
        const Matrix4& m = *items[i].model;
        std::copy(&m[0][0], &m[0][0] + 16, out);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the model matrix would tilt them.
        const glm::mat3 nrm = glm::transpose(glm::inverse(glm::mat3(m)));
        std::copy(&nrm[0][0], &nrm[0][0] + 9, out + 16);
    }
    // Each pass of a frame gets a buffer of its own, so it does not overwrite data that an earlier
    // pass's draws may still be reading. The list grows to the busiest frame's number of passes
    // and is then reused.
    if (passes_this_frame_ == instance_buffers_.size()) {
        InstanceBuffer fresh;
        glGenBuffers(1, &fresh.id);
        instance_buffers_.push_back(fresh);
    }
    InstanceBuffer& buffer = instance_buffers_[passes_this_frame_++];
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id);
    const std::size_t bytes = instances_.size() * sizeof(float);
    // Doubling leaves room to grow: 10 instances take 1000 bytes and reserve 2000, enough for 20
    // before the size changes again.
    if (bytes > buffer.capacity)
        buffer.capacity = bytes * 2;
    // Allocating with null data gives the buffer fresh storage, so the driver need not wait for
    // draws still using the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    const MaterialBlock* bound = nullptr;
    constexpr auto stride = static_cast<GLsizei>(floats_per_instance * sizeof(float));
    for (std::size_t first = 0; first < items.size();) {
        const MeshDraw& head = items[first];
        std::size_t end = first + 1;
        while (end < items.size() && same_batch(items[end], head))
            ++end;
        // Neighbouring batches may share a material while their meshes differ; it is then set only
        // once.
        if (lit_program != nullptr && head.material != bound) {
            apply_material(*lit_program, *head.material);
            bound = head.material;
        }
        const GpuMesh* gpu = meshes_.get(*head.mesh);
        // An empty or invalid mesh; its whole batch is skipped.
        if (gpu == nullptr) {
            first = end;
            continue;
        }
        glBindVertexArray(gpu->vao);
        // Bound again for each batch because meshes_.get() may have uploaded a mesh and left that
        // mesh's vertex buffer bound; the pointers below would then read from it.
        glBindBuffer(GL_ARRAY_BUFFER, buffer.id);
        // OpenGL 3.3 and ES 3.0 cannot start a draw at a given instance, so the attribute pointers
        // are moved instead. A batch starting at item 3 begins at byte 300.
        const std::size_t base = first * floats_per_instance * sizeof(float);
        for (GLuint k = 0; k < 4; ++k) {
            glEnableVertexAttribArray(attr_model + k);
            glVertexAttribPointer(attr_model + k, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + k * 4 * sizeof(float)));
            // A divisor of 1 advances the attribute once per instance and not per vertex. A matrix
            // takes one slot per column.
            glVertexAttribDivisor(attr_model + k, 1);
        }
        for (GLuint k = 0; k < 3; ++k) {
            glEnableVertexAttribArray(attr_normal_matrix + k);
            glVertexAttribPointer(
                attr_normal_matrix + k, 3, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(base + (16 + k * 3) * sizeof(float)));
            glVertexAttribDivisor(attr_normal_matrix + k, 1);
        }
        const auto count = static_cast<GLsizei>(end - first);
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(head.submesh.index_count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(head.submesh.index_start * sizeof(std::uint32_t)), count);
        // One draw call, but each instance's triangles count: 36 indices and 10 instances add 120.
        stats_.count_draw(static_cast<int>(head.submesh.index_count / 3) * count);
        first = end;
    }
    glBindVertexArray(0);
}

// Draws each visible trail as a ribbon turned towards the eye, one draw per trail in the frame's
// order.
void GlRenderer::draw_trails(const RenderFrame& frame, const CameraView& camera) {
    trails_.clear();
    const Frustum frustum(camera.cull.view_proj);
    // A trail must be on a layer the camera sees and have its bounds touch the view.
    for (const TrailView& trail : frame.trails)
        if ((camera.cull.culling_mask & trail.layer_bit) != 0 && frustum.intersects(trail.bounds))
            trails_.push_back(&trail);
    if (trails_.empty())
        return;
    stream_.program.use();
    glUniformMatrix4fv(stream_.view_proj, 1, GL_FALSE, &camera.cull.view_proj[0][0]);
    glUniform1i(stream_.main_tex, 0);
    glUniform1f(stream_.alpha_texture, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    const Vector3 eye = camera.cull.eye;
    for (const TrailView* trail : trails_) {
        const RibbonPoint* pts = &frame.ribbon_points[trail->first];
        const MaterialBlock* m = trail->material;
        const Color tint = m ? m->color : colors::white;
        glUniform4f(stream_.color, tint.r, tint.g, tint.b, tint.a);
        glBindTexture(GL_TEXTURE_2D, textures_.get(m ? m->main_texture : nullptr));
        // A trail without a material is alpha-blended, unlike a particle system without one, which
        // is additive.
        set_blend(nullptr, m != nullptr && m->additive);
        vertices_.clear();
        const std::size_t n = trail->count;
        auto& edges = trail_edges_;
        auto& shades = trail_shades_;
        edges.resize(n);
        shades.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The direction at a point runs from its predecessor to its successor; the ends use
            // themselves in place of the missing neighbour.
            const Vector3 prev = pts[i == 0 ? 0 : i - 1].position;
            const Vector3 next = pts[std::min(i + 1, n - 1)].position;
            Vector3 side = glm::cross(next - prev, eye - pts[i].position);
            const float len = glm::length(side);
            // Where points coincide or the ribbon heads straight for the eye, the cross product
            // vanishes. A zero side closes the ribbon to a line there and avoids dividing by zero.
            side = len > 1e-6f ? side / len : Vector3{0.0f};
            const float half = pts[i].half_width;
            edges[i] = {pts[i].position - side * half, pts[i].position + side * half};
            shades[i] = pts[i].color.to_bytes();
        }
        // Neighbouring quads share their edge points, so the ribbon has no gaps. The loop needs
        // two points, which also keeps n - 1 above zero; with 5 points, u runs 0, 0.25, 0.5, 0.75,
        // 1.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            push_quad(vertices_, stream_vertex(edges[i].first, {u0, 0.0f}, shades[i]),
                      stream_vertex(edges[i].second, {u0, 1.0f}, shades[i]),
                      stream_vertex(edges[i + 1].second, {u1, 1.0f}, shades[i + 1]),
                      stream_vertex(edges[i + 1].first, {u1, 0.0f}, shades[i + 1]));
        }
        if (stream_buffer_->draw(vertices_))
            stats_.count_draw(static_cast<int>(vertices_.size() / 3));
    }
}

void GlRenderer::draw_particles(const RenderFrame& frame, const CameraView& camera) {
    // Alpha-blended systems first, then additive ones; systems sharing a texture and blend go
    // out in one draw.
    auto& order = particle_order_;
    order.clear();
    for (const ParticleView& ps : frame.particles) {
        if ((camera.cull.culling_mask & ps.layer_bit) == 0)
            continue;
        const MaterialBlock* m = ps.material;
        const GLuint tex =
            m && m->main_texture ? textures_.get(m->main_texture) : particle_texture_;
        const bool additive = m == nullptr || m->additive;
        // Keeps a pointer into frame.particles, so the list is good only for this call and is
        // rebuilt for each camera.
        order.push_back({additive, tex, &ps});
    }
    if (order.empty())
        return;
    // false sorts before true, which puts alpha-blended systems first. The stable sort keeps the
    // frame's order among systems with the same texture and blend.
    std::stable_sort(order.begin(), order.end(),
                     [](const ParticleBatch& a, const ParticleBatch& b) {
                         return std::tie(a.additive, a.texture) < std::tie(b.additive, b.texture);
                     });
    stream_.program.use();
    glUniformMatrix4fv(stream_.view_proj, 1, GL_FALSE, &camera.cull.view_proj[0][0]);
    glUniform1i(stream_.main_tex, 0);
    // White, because each particle's tint is multiplied into its vertex colours below; systems
    // with different tints can then share a draw.
    glUniform4f(stream_.color, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(stream_.alpha_texture, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    const Quaternion rot = camera.rotation;
    // The camera's axes in world space; quads spanned by right and up lie parallel to the screen.
    const Vector3 right = rot * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 up = rot * Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 forward = rot * Vector3{0.0f, 0.0f, 1.0f};
    // Draws the quads gathered so far with the batch's blend and texture, then empties the list
    // for the next batch.
    auto flush = [&](const ParticleBatch& batch) {
        set_blend(nullptr, batch.additive);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        if (stream_buffer_->draw(vertices_))
            stats_.count_draw(static_cast<int>(vertices_.size() / 3));
        vertices_.clear();
    };
    vertices_.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ParticleView& ps = *order[i].system;
        const bool local = ps.local;
        const Matrix4& world = ps.world;
        const Color tint = ps.material ? ps.material->color : colors::white;
        for (const Particle& p : *ps.particles) {
            // Local systems store positions relative to their object. Only the centre is
            // transformed; the size is not scaled with the object.
            const Vector3 c = local ? Vector3(world * Vector4(p.position, 1.0f)) : p.position;
            Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            if (ps.velocity_stretch > 0.0f) {
                // A streak along the velocity as seen on screen, as wide as the particle.
                Vector3 v = local ? Vector3(world * Vector4(p.velocity, 0.0f)) : p.velocity;
                // Removes the part of the velocity along the view direction, so a particle flying
                // straight at the camera is not stretched.
                v -= forward * glm::dot(v, forward);
                const float speed = glm::length(v);
                // Below this speed there is no usable direction, and the plain square is kept.
                if (speed > 1e-4f) {
                    const Vector3 along = v / speed;
                    // Size 1, speed 4 and a stretch of 0.1 give a half-length of 0.7, so the
                    // streak is 1.4 long and still 1 wide.
                    u = along * (0.5f * (p.size + speed * ps.velocity_stretch));
                    r = glm::cross(forward, along) * (p.size * 0.5f);
                }
            }
            const auto shade = (p.color * tint).to_bytes();
            push_quad(vertices_, stream_vertex(c - r - u, {0.0f, 0.0f}, shade),
                      stream_vertex(c - r + u, {0.0f, 1.0f}, shade),
                      stream_vertex(c + r + u, {1.0f, 1.0f}, shade),
                      stream_vertex(c + r - u, {1.0f, 0.0f}, shade));
        }
        stats_.particles += static_cast<int>(ps.particles->size());
        // Flushes after the last system or when the next one needs another blend or texture. The
        // index test comes first and keeps order[i + 1] within the list.
        if (i + 1 == order.size() || order[i + 1].additive != order[i].additive ||
            order[i + 1].texture != order[i].texture)
            flush(order[i]);
    }
}

}  // namespace eng::gl
