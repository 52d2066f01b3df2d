/*
 * Turns the interface's draw list into painter calls. A first pass over the list gathers what
 * hangs on controls: the tint for each graphic a control targets, and the dropdowns that stand
 * open. A second pass draws images and texts in list order with those tints and the group alpha
 * multiplied in. The open lists come last, so that they lie over the rest of the interface. Sizes
 * and text scales are worked out on the way, in screen pixels.
 */
#include "engine/platform/sdl/canvas_painter.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/gl/image_geometry.hpp"
#include "engine/render/gl/ui_painter.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

namespace {

// The open list of a dropdown: rows on a light panel, the chosen one marked.
constexpr Color list_background{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color list_selected{0.78f, 0.85f, 0.98f, 1.0f};
constexpr Color list_text{0.1f, 0.1f, 0.1f, 1.0f};

// Without a sprite the whole unit square is used, to go with the null texture that paint_image
// asks for.
Rect sprite_uv(const Image& img) {
    return img.sprite ? img.sprite->uv_rect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

// The largest rectangle of the sprite's aspect centred in `r`.
Rect fit_aspect(const Rect& r, const Sprite& s) {
    const Rect sr = s.rect();
    // An empty sprite or box has no aspect to work with; giving the box back unchanged keeps zero
    // out of the divisions below.
    if (sr.width <= 0.0f || sr.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    const float aspect = sr.width / sr.height;
    // A box wider than the sprite keeps its height: a 100x100 sprite in a 300x100 box has aspect 1
    // against 3, so the width becomes 100 and x moves right by 100.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
    }
    // Otherwise the width is kept: a 200x100 sprite in a 100x100 box gives a height of 50, moved
    // by 25 to the middle.
    const float h = r.width / aspect;
    return Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
}

// A font size in canvas units as whole pixels on the screen, at least one.
int scaled_pixel_size(float size, float scale) {
    // Rounds first and limits afterwards: 14 at scale 1.5 gives 21, while 3 at scale 0.1 rounds to
    // 0 and is lifted to 1.
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

}  // namespace

namespace gl {

TextStyle text_style(const Text& t) {
    const RectTransform* rt = t.rect_transform();
    TextStyle style;
    // The vertical scale alone sets the text size; an element without a rect transform counts as
    // unscaled.
    style.scale = rt ? rt->frame().scale.y : 1.0f;
    style.pixel_size = scaled_pixel_size(t.shown_font_size(), style.scale);
    style.alignment = t.alignment;
    style.line_spacing = t.line_spacing;
    style.wrap = t.wrap;
    style.font_style = t.font_style;
    return style;
}

int normal_pixel_size(const Text& t, const TextStyle& style) {
    // The scale comes from `style`, so it has to be the style text_style made for the same text;
    // the two sizes then differ only in the font size they start from.
    return scaled_pixel_size(t.font_size, style.scale);
}

}  // namespace gl

void CanvasPainter::paint_image(gl::UiPainter& ui, const Image& img, const Rect& r,
                                const Color& c) {
    const GLuint tex = ui.texture(img.sprite ? img.sprite->texture() : nullptr);
    const Rect uv = sprite_uv(img);
    // Only a sprite has an aspect to preserve; a plain colour takes the whole box.
    const Rect area = img.preserve_aspect && img.sprite ? fit_aspect(r, *img.sprite) : r;
    if (img.type == ImageType::filled) {
        ui.shape(area,
                 gl::fill_triangles(img.fill_method, img.fill_origin, img.fill_clockwise,
                                    img.fill_amount()),
                 tex, uv, c);
        return;
    }
    ui.image(area, tex, uv, c);
}

void CanvasPainter::paint_text(gl::UiPainter& ui, const Text& t, const Rect& r,
                               const Color& multiplier) {
    const gl::TextStyle style = gl::text_style(t);
    // Runs carry the text's own colours; the state tint and group alpha multiply them.
    std::vector<TextRun> runs = t.runs();
    // The runs are a local copy, so the tint does not reach the text element or build up from
    // frame to frame.
    for (TextRun& run : runs)
        run.color = run.color * multiplier;
    // A larger text size than normal grows the text only as far as its box allows.
    ui.text(runs, r, style, gl::normal_pixel_size(t, style));
}

void CanvasPainter::paint_open_list(gl::UiPainter& ui, const Dropdown& d) {
    const Text* caption = d.caption_text.get();
    const RectTransform* rt = d.rect_transform();
    gl::TextStyle style;
    style.scale = rt ? rt->frame().scale.y : 1.0f;
    // Rows follow the caption's font size, or 14 when the dropdown has no caption.
    const int size = caption ? caption->font_size : 14;
    style.pixel_size = scaled_pixel_size(static_cast<float>(size), style.scale);
    style.alignment = TextAnchor::middle_left;
    style.wrap = false;
    const int n = static_cast<int>(d.options().size());
    for (int i = 0; i < n; ++i) {
        const Rect row = d.item_screen_rect(i);
        ui.fill(row, i == d.value() ? list_selected : list_background);
        // The text is inset by a fifth of the row's height on both sides, 8 pixels for a row 40
        // high. A row narrower than the two insets gets a text width of zero, not a negative one.
        const float pad = row.height * 0.2f;
        const Rect inner(row.x + pad, row.y, std::max(row.width - 2.0f * pad, 0.0f), row.height);
        ui.text(
            {TextRun{d.options()[static_cast<std::size_t>(i)].text, list_text, false, false, 0}},
            inner, style);
    }
}

void CanvasPainter::paint(gl::UiPainter& ui) {
    const UiSystem* model = UiSystem::find();
    if (model == nullptr)
        return;
    const std::vector<DrawItem> items = model->draw_list();
    // A control tints the graphic it targets with the colour of its state.
    auto& tints = tints_;
    auto& open_lists = open_lists_;
    // Both hold raw pointers into the world, whose objects may have gone since the last paint, so
    // they are emptied before use.
    tints.clear();
    open_lists.clear();
    // This pass has to finish before anything is drawn, as a control may come later in the list
    // than the graphic it targets. When two controls target one graphic, the later one's tint
    // stays.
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
        // The alphas multiply: a tint of 0.5 in a group of 0.5 leaves 0.25, and the test below
        // takes in the graphic's own alpha as well, so that what cannot be seen is not drawn.
        multiplier.a *= group_effect(g.game_object()).alpha;
        if (multiplier.a * g.color.a <= 0.0f)
            continue;
        const Rect r = rt->screen_rect();
        // An image gets its own colour multiplied in here; a text gets the bare multiplier, or its
        // colour would count twice.
        if (const auto* img = dynamic_cast<const Image*>(&g))
            paint_image(ui, *img, r, g.color * multiplier);
        else if (const auto* t = dynamic_cast<const Text*>(&g))
            paint_text(ui, *t, r, multiplier);
    }
    for (const Dropdown* d : open_lists)
        paint_open_list(ui, *d);
}

}  // namespace eng
