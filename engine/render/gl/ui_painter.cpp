#include "engine/render/gl/ui_painter.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/render/gl/gl_shaders.hpp"
#include "engine/render/gl/image_geometry.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng::gl {

namespace {

// The open list of a dropdown: rows on a light panel, the chosen one marked.
constexpr Color list_background{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color list_selected{0.78f, 0.85f, 0.98f, 1.0f};
constexpr Color list_text{0.1f, 0.1f, 0.1f, 1.0f};

Rect sprite_uv(const Image& img) {
    return img.sprite ? img.sprite->uv_rect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

// The largest rectangle of the sprite's aspect centred in `r`.
Rect fit_aspect(const Rect& r, const Sprite& s) {
    const Rect sr = s.rect();
    if (sr.width <= 0.0f || sr.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    const float aspect = sr.width / sr.height;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
    }
    const float h = r.width / aspect;
    return Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
}

}  // namespace

UiPainter::UiPainter(Api api, TextureCache& textures, StreamBuffer& buffer, FrameStats& stats)
    : textures_(textures), buffer_(buffer), stats_(stats) {
    std::string err;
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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    const Matrix4 ortho =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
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

void UiPainter::end() {
    flush();
    active_ = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void UiPainter::flush() {
    if (vertices_.empty())
        return;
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
    TextLayout layout = min_pixel_size < style.pixel_size
                            ? layout_text_fitted(fonts_, runs, box, style, min_pixel_size)
                            : layout_text(fonts_, runs, box, style);
    for (const PlacedGlyph& g : layout.glyphs) {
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

void UiPainter::paint_image(const Image& img, const Rect& r, const Color& c) {
    const GLuint tex = textures_.get(img.sprite ? img.sprite->texture() : nullptr);
    const Rect uv = sprite_uv(img);
    const Rect area = img.preserve_aspect && img.sprite ? fit_aspect(r, *img.sprite) : r;
    if (img.type == ImageType::filled) {
        shape(
            area,
            fill_triangles(img.fill_method, img.fill_origin, img.fill_clockwise, img.fill_amount()),
            tex, uv, c);
        return;
    }
    image(area, tex, uv, c);
}

TextStyle text_style(const Text& t) {
    const RectTransform* rt = t.rect_transform();
    TextStyle style;
    style.scale = rt ? rt->frame().scale.y : 1.0f;
    style.pixel_size =
        std::max(1, static_cast<int>(std::lround(t.shown_font_size() * style.scale)));
    style.alignment = t.alignment;
    style.line_spacing = t.line_spacing;
    style.wrap = t.wrap;
    style.font_style = t.font_style;
    return style;
}

int normal_pixel_size(const Text& t, const TextStyle& style) {
    return std::max(1, static_cast<int>(std::lround(t.font_size * style.scale)));
}

void UiPainter::paint_text(const Text& t, const Rect& r, const Color& multiplier) {
    const TextStyle style = text_style(t);
    // Runs carry the text's own colours; the state tint and group alpha multiply them.
    std::vector<TextRun> runs = t.runs();
    for (TextRun& run : runs)
        run.color = run.color * multiplier;
    // A larger text size than normal grows the text only as far as its box allows.
    text(runs, r, style, normal_pixel_size(t, style));
}

void UiPainter::paint_open_list(const Dropdown& d) {
    const Text* caption = d.caption_text.get();
    const RectTransform* rt = d.rect_transform();
    TextStyle style;
    style.scale = rt ? rt->frame().scale.y : 1.0f;
    const int size = caption ? caption->font_size : 14;
    style.pixel_size = std::max(1, static_cast<int>(std::lround(size * style.scale)));
    style.alignment = TextAnchor::middle_left;
    style.wrap = false;
    const int n = static_cast<int>(d.options().size());
    for (int i = 0; i < n; ++i) {
        const Rect row = d.item_screen_rect(i);
        fill(row, i == d.value() ? list_selected : list_background);
        const float pad = row.height * 0.2f;
        const Rect inner(row.x + pad, row.y, std::max(row.width - 2.0f * pad, 0.0f), row.height);
        text({TextRun{d.options()[static_cast<std::size_t>(i)].text, list_text, false, false, 0}},
             inner, style);
    }
}

void UiPainter::paint_canvases() {
    UiSystem* ui = UiSystem::find();
    if (ui == nullptr)
        return;
    const std::vector<DrawItem> items = ui->draw_list();
    // A control tints the graphic it targets with the colour of its state.
    auto& tints = tints_;
    auto& open_lists = open_lists_;
    tints.clear();
    open_lists.clear();
    for (const DrawItem& item : items) {
        const GameObject& obj = item.graphic->game_object();
        if (const Selectable* s = obj.get_component<Selectable>()) {
            if (const Graphic* target = s->target_graphic.get())
                tints[target] = s->tint();
        }
        if (const Dropdown* d = obj.get_component<Dropdown>(); d && d->is_expanded())
            open_lists.push_back(d);
    }
    for (const DrawItem& item : items) {
        const Graphic& g = *item.graphic;
        const RectTransform* rt = g.rect_transform();
        if (rt == nullptr)
            continue;
        Color multiplier = colors::white;
        if (auto it = tints.find(&g); it != tints.end())
            multiplier = it->second;
        multiplier.a *= group_effect(g.game_object()).alpha;
        if (multiplier.a * g.color.a <= 0.0f)
            continue;
        const Rect r = rt->screen_rect();
        if (const auto* img = dynamic_cast<const Image*>(&g))
            paint_image(*img, r, g.color * multiplier);
        else if (const auto* t = dynamic_cast<const Text*>(&g))
            paint_text(*t, r, multiplier);
    }
    for (const Dropdown* d : open_lists)
        paint_open_list(*d);
}

}  // namespace eng::gl
