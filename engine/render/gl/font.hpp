#pragma once
// TrueType text through SDL2_ttf: glyphs rendered once per pixel size into an atlas texture.
// The font file is assets/fonts/DejaVuSans.ttf, or the system's copy when the assets lack it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math/rect.hpp"

typedef struct _TTF_Font TTF_Font;

namespace eng::gl {

struct Glyph {
    Rect uv;           // in the atlas, 0..1
    float width = 0;   // of the cell in pixels
    float height = 0;  // of the cell (the font's line height)
    float advance = 0;
};

// One font at one pixel size.
class FontFace {
  public:
    FontFace(TTF_Font* font, int pixel_size);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixel_size() const { return size_; }
    float line_height() const { return line_height_; }
    float ascent() const { return ascent_; }
    // Null for a code point the font cannot draw (after trying '?').
    const Glyph* glyph(char32_t cp);
    float kerning(char32_t a, char32_t b) const;
    // The atlas texture, uploaded again if glyphs were added.
    GLuint texture();
    int atlas_width() const { return atlas_width_; }
    int atlas_height() const { return atlas_height_; }

  private:
    bool add(char32_t cp);

    TTF_Font* font_;
    int size_;
    float line_height_;
    float ascent_;
    static constexpr int max_atlas = 2048;
    int atlas_width_ = 128;
    int atlas_height_ = 64;
    std::vector<std::uint8_t> atlas_;  // RGBA, coverage in every channel
    int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
    bool dirty_ = true;
    GLuint texture_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    // The face at this pixel size (clamped to 4..256) and style (bit 0 bold, bit 1 italic);
    // null when no font could be loaded.
    FontFace* face(int pixel_size, int style = 0);

    // The font file to use: the assets' copy first, then the system's.
    static std::filesystem::path locate();

  private:
    std::filesystem::path path_;
    std::map<std::pair<int, int>, std::unique_ptr<FontFace>> faces_;
    bool ttf_ready_ = false;
};

}  // namespace eng::gl
