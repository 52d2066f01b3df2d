/*
 * Rasterises glyphs on demand into one atlas per font size and style, and hands out their metrics
 * and the atlas texture. glyph() adds a missing character to the atlas in memory and marks it
 * dirty; texture() uploads it later, so many new glyphs cost one upload. Look up a text's glyphs
 * before asking for the texture. FontLibrary owns the faces, and each face owns its TTF_Font.
 */
#include "engine/render/gl/font.hpp"

#include <algorithm>
#include <cstring>

#include <SDL_ttf.h>

#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/gl/gl_mesh_cache.hpp"

namespace eng::gl {

FontFace::FontFace(TTF_Font* font, int pixel_size)
    : font_(font),
      size_(pixel_size),
      line_height_(static_cast<float>(TTF_FontHeight(font))),
      ascent_(static_cast<float>(TTF_FontAscent(font))) {
    // Room for the printable ASCII and Latin-1 characters in shelves of the widest letter's
    // cell, as a power-of-two rectangle: each size holds what its glyphs need (a fixed square
    // per size band left most of a large one empty, and the menu draws a dozen sizes).
    constexpr int room_for = 190;
    int advance = 0, minx = 0, maxx = 0, miny = 0, maxy = 0;
    TTF_GlyphMetrics32(font, static_cast<Uint32>(U'W'), &minx, &maxx, &miny, &maxy, &advance);
    const int cell_w = std::max({advance, maxx - minx, 1}) + 1;
    const int cell_h = std::max(TTF_FontHeight(font), 1) + 1;
    // Doubles the width until a square of that side would hold the wanted cells. With cells of 20
    // by 24, width 256 fits about 127 and 512 fits about 532, so 512 is taken; the rows below then
    // need a height of only 193.
    while (atlas_width_ < max_atlas &&
           (atlas_width_ - 1) / cell_w * (atlas_width_ - 1) / cell_h < room_for)
        atlas_width_ *= 2;
    const int per_shelf = std::max((atlas_width_ - 1) / cell_w, 1);
    const int rows = (room_for + per_shelf - 1) / per_shelf * cell_h + 1;
    while (atlas_height_ < std::min(rows, atlas_width_))
        atlas_height_ *= 2;
    atlas_.assign(
        static_cast<std::size_t>(atlas_width_) * static_cast<std::size_t>(atlas_height_) * 4, 0);
}

// Needs the GL context to be current if a texture was ever made.
FontFace::~FontFace() {
    if (texture_ != 0)
        glDeleteTextures(1, &texture_);
    TTF_CloseFont(font_);
}

bool FontFace::add(char32_t cp) {
    if (!TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp)))
        return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr)
        return false;
    // Converted to a fixed byte order, so alpha is the fourth byte of each pixel whatever format
    // SDL_ttf returned.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (s == nullptr)
        return false;
    const int w = s->w, h = s->h;
    // Starts a new shelf above the tallest glyph of the current one. The spare pixel between
    // glyphs keeps texture filtering from picking up a neighbour.
    if (shelf_x_ + w + 1 > atlas_width_) {
        shelf_x_ = 1;
        shelf_y_ += shelf_h_ + 1;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + 1 > atlas_height_ || w + 2 > atlas_width_) {
        SDL_FreeSurface(s);
        log::warningf("Font atlas of size {} is full; glyph {} not drawn", size_,
                      static_cast<std::uint32_t>(cp));
        return false;
    }
    // Surface rows run top to bottom; the atlas keeps row 0 at the bottom (v = 0).
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        const auto* src = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        // Flips the rows: in a glyph 10 rows high, source row 0 goes to shelf_y_ + 9.
        const int ay = shelf_y_ + (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint8_t* dst =
                &atlas_[static_cast<std::size_t>((ay * atlas_width_ + shelf_x_ + x) * 4)];
            const std::uint8_t a = src[x * 4 + 3];
            // Coverage goes into all four channels, which is white premultiplied by alpha.
            dst[0] = dst[1] = dst[2] = dst[3] = a;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    const auto aw = static_cast<float>(atlas_width_);
    const auto ah = static_cast<float>(atlas_height_);
    Glyph g;
    g.uv = Rect(static_cast<float>(shelf_x_) / aw, static_cast<float>(shelf_y_) / ah,
                static_cast<float>(w) / aw, static_cast<float>(h) / ah);
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    g.advance = static_cast<float>(advance);
    glyphs_.emplace(cp, g);
    shelf_x_ += w + 1;
    shelf_h_ = std::max(shelf_h_, h);
    dirty_ = true;
    return true;
}

const Glyph* FontFace::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end())
        return &it->second;
    if (add(cp))
        return &glyphs_.at(cp);
    // A character that cannot be added is stored as a copy of the '?' glyph, so later lookups find
    // it at once. The test on cp stops endless recursion when '?' itself is unavailable, and the
    // result is then null.
    if (cp != U'?' && glyph(U'?') != nullptr) {
        glyphs_.emplace(cp, glyphs_.at(U'?'));
        return &glyphs_.at(cp);
    }
    return nullptr;
}

float FontFace::kerning(char32_t a, char32_t b) const {
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(a), static_cast<Uint32>(b)));
}

GLuint FontFace::texture() {
    if (dirty_) {
        // The atlas is uploaded whole under a new texture, so an id fetched before new glyphs were
        // added is no longer valid.
        if (texture_ != 0)
            glDeleteTextures(1, &texture_);
        texture_ = TextureCache::create(atlas_width_, atlas_height_, atlas_.data(), true, false);
        dirty_ = false;
    }
    return texture_;
}

std::filesystem::path FontLibrary::locate() {
    if (auto p = Resources::resolve("fonts/DejaVuSans.ttf"))
        return *p;
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ec;
    // The error_code overload reports a failed check as not found instead of throwing. An empty
    // path means no font.
    return std::filesystem::exists(system, ec) ? system : std::filesystem::path{};
}

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log::errorf("Text: SDL_ttf did not start: {}", TTF_GetError());
        return;
    }
    ttf_ready_ = true;
    path_ = locate();
    if (path_.empty())
        log::error("Text: no font found (assets/fonts/DejaVuSans.ttf is missing)");
}

FontLibrary::~FontLibrary() {
    // Faces must go first: their destructors call TTF_CloseFont, which needs SDL_ttf still
    // running.
    faces_.clear();
    if (ttf_ready_)
        TTF_Quit();
}

FontFace* FontLibrary::face(int pixel_size, int style) {
    if (path_.empty())
        return nullptr;
    // Clamped before the key is made, so requests for 256 and 300 share one face.
    pixel_size = std::clamp(pixel_size, 4, 256);
    const auto key = std::make_pair(pixel_size, style);
    auto it = faces_.find(key);
    if (it != faces_.end())
        return it->second.get();
    TTF_Font* f = TTF_OpenFont(path_.string().c_str(), pixel_size);
    if (f == nullptr) {
        log::errorf("Text: cannot open font {}: {}", path_.string(), TTF_GetError());
        // Every later call now returns null at the top, so the failure is logged once rather than
        // at each request.
        path_.clear();
        return nullptr;
    }
    // Bit 1 of the style is bold and bit 2 italic, so 3 gives both.
    TTF_SetFontStyle(f, ((style & 1) ? TTF_STYLE_BOLD : 0) | ((style & 2) ? TTF_STYLE_ITALIC : 0));
    auto face = std::make_unique<FontFace>(f, pixel_size);
    FontFace* raw = face.get();
    faces_.emplace(key, std::move(face));
    return raw;
}

}  // namespace eng::gl
