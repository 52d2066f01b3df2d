/*
 * Collects interface quads and triangles as vertices and sends them to the stream buffer in
 * batches. Drawing calls go between begin(), which sets the GL state and projection, and end(),
 * which sends what is left. Each call first names its texture, and a change of texture or of the
 * alpha mode flushes the batch, so submission order is kept and later items cover earlier ones.
 * Text goes through the layout functions and then joins the same batches.
 */
#include "engine/render/gl/ui_painter.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/gl_shaders.hpp"

namespace eng::gl {

UiPainter::UiPainter(Api api, TextureCache& textures, StreamBuffer& buffer, FrameStats& stats)
    : textures_(textures), buffer_(buffer), stats_(stats) {
    std::string err;
    // A failure of either program leaves error_ set, which makes ok() false; uniforms are looked
    // up only once their program has built.
    if (!program_.build(api, shaders::stream_vertex, shaders::stream_fragment, err)) {
        error_ = "ui program: " + err;
        return;
    }
    view_proj_ = program_.uniform("u_view_proj");
    main_tex_ = program_.uniform("u_main_tex");
    color_ = program_.uniform("u_color");
    alpha_texture_ = program_.uniform("u_alpha_texture");
    if (!flat_program_.build(api, shaders::stream_vertex, shaders::stream_fragment_flat, err)) {
        error_ = "ui program (plain colour): " + err;
        return;
    }
    flat_view_proj_ = flat_program_.uniform("u_view_proj");
    flat_color_ = flat_program_.uniform("u_color");
}

void UiPainter::begin(int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the zero and one factors leave the target's own alpha
    // as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    const Matrix4 ortho =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    // glUniform calls write to the program in use, so each program has to be bound before its own
    // uniforms are set.
    flat_program_.use();
    glUniformMatrix4fv(flat_view_proj_, 1, GL_FALSE, &ortho[0][0]);
    glUniform4f(flat_color_, 1.0f, 1.0f, 1.0f, 1.0f);
    program_.use();
    glUniformMatrix4fv(view_proj_, 1, GL_FALSE, &ortho[0][0]);
    glUniform1i(main_tex_, 0);
    glUniform4f(color_, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(alpha_texture_, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    texture_ = 0;
    alpha_texture_on_ = false;
    vertices_.clear();
    active_ = true;
}

// The flush must come before blending is switched off, or the last batch would be drawn opaque.
// Depth testing and face culling stay disabled afterwards.
void UiPainter::end() {
    flush();
    active_ = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void UiPainter::flush() {
    if (vertices_.empty())
        return;
    // Untextured batches take the plain colour program, which needs no texture bound. Glyph
    // batches never do, since their coverage comes from the texture.
    if (texture_ == textures_.get(nullptr) && !alpha_texture_on_) {
        flat_program_.use();
    } else {
        program_.use();
        glBindTexture(GL_TEXTURE_2D, texture_);
        glUniform1f(alpha_texture_, alpha_texture_on_ ? 1.0f : 0.0f);
    }
    if (buffer_.draw(vertices_))
        stats_.count_draw(static_cast<int>(vertices_.size() / 3));
    vertices_.clear();
}

void UiPainter::use_texture(GLuint texture, bool alpha_texture) {
    if (texture != texture_ || alpha_texture != alpha_texture_on_) {
        // Pending vertices belong to the old texture, and flush() reads these two fields, so it
        // has to run before they are overwritten.
        flush();
        texture_ = texture;
        alpha_texture_on_ = alpha_texture;
    }
}

void UiPainter::fill(const Rect& r, const Color& c) {
    image(r, textures_.get(nullptr), Rect(0.0f, 0.0f, 1.0f, 1.0f), c);
}

void UiPainter::image(const Rect& r, GLuint texture, const Rect& uv, const Color& c) {
    use_texture(texture, false);
    const auto k = c.to_bytes();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    push_quad(vertices_, stream_vertex({x0, y0, 0.0f}, {u0, v0}, k),
              stream_vertex({x0, y1, 0.0f}, {u0, v1}, k),
              stream_vertex({x1, y1, 0.0f}, {u1, v1}, k),
              stream_vertex({x1, y0, 0.0f}, {u1, v0}, k));
}

// Each point scales into both rectangles: (0.5, 1) in a rectangle at (100, 50) sized 200 by 80
// lands on (200, 130). Points are appended as they are, so their count must be a multiple of three
// or the triangles after them in the batch would be misaligned.
void UiPainter::shape(const Rect& r, const std::vector<Vector2>& unit, GLuint texture,
                      const Rect& uv, const Color& c) {
    use_texture(texture, false);
    const auto k = c.to_bytes();
    for (const Vector2& p : unit)
        vertices_.push_back(stream_vertex({r.x + p.x * r.width, r.y + p.y * r.height, 0.0f},
                                          {uv.x + p.x * uv.width, uv.y + p.y * uv.height}, k));
}

void UiPainter::fill_shape(const Rect& r, const std::vector<Vector2>& unit, const Color& c) {
    shape(r, unit, textures_.get(nullptr), Rect(0.0f, 0.0f, 1.0f, 1.0f), c);
}

TextLayout UiPainter::text(const std::vector<TextRun>& runs, const Rect& box,
                           const TextStyle& style, int min_pixel_size) {
    // The default minimum of 0 lets text shrink to as little as 1 px; passing the style's own size
    // turns fitting off.
    TextLayout layout = min_pixel_size < style.pixel_size
                            ? layout_text_fitted(fonts_, runs, box, style, min_pixel_size)
                            : layout_text(fonts_, runs, box, style);
    for (const PlacedGlyph& g : layout.glyphs) {
        // Glyphs of different faces may alternate, and each change of face texture costs a draw.
        use_texture(g.face->texture(), true);
        const auto k = g.color.to_bytes();
        const Rect& r = g.rect;
        const Rect& uv = g.uv;
        push_quad(vertices_, stream_vertex({r.x, r.y, 0.0f}, {uv.x, uv.y}, k),
                  stream_vertex({r.x, r.y + r.height, 0.0f}, {uv.x, uv.y + uv.height}, k),
                  stream_vertex({r.x + r.width, r.y + r.height, 0.0f},
                                {uv.x + uv.width, uv.y + uv.height}, k),
                  stream_vertex({r.x + r.width, r.y, 0.0f}, {uv.x + uv.width, uv.y}, k));
    }
    return layout;
}

}  // namespace eng::gl
