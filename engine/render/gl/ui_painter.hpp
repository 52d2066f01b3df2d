#pragma once
// Draws the user interface over the 3D view, in screen pixels (origin bottom-left): the
// canvases of the UI model back to front, and overlays (frame-time read-out, ads). Quads that
// share a texture go out in one draw.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/gl/font.hpp"
#include "engine/render/gl/frame_stats.hpp"
#include "engine/render/gl/gl_mesh_cache.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gl_stream.hpp"
#include "engine/render/gl/text_layout.hpp"

namespace eng {
class Dropdown;
class Graphic;
class Image;
class Text;
}  // namespace eng

namespace eng::gl {

// How a text element is laid out: its size on the screen (the chosen text size included) and
// its alignment, spacing, wrapping and style; and its size at the normal text size, the least a
// text that does not fit at a larger one is set at.
TextStyle text_style(const Text& t);
int normal_pixel_size(const Text& t, const TextStyle& style);

class UiPainter {
  public:
    UiPainter(Api api, TextureCache& textures, StreamBuffer& buffer, FrameStats& stats);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void begin(int width, int height);
    void end();

    void fill(const Rect& r, const Color& c);
    void image(const Rect& r, GLuint texture, const Rect& uv, const Color& c);
    // Triangles given in the unit square of `r` (see image_geometry.hpp).
    void shape(const Rect& r, const std::vector<Vector2>& unit_triangles, GLuint texture,
               const Rect& uv, const Color& c);
    // The same in plain colour.
    void fill_shape(const Rect& r, const std::vector<Vector2>& unit_triangles, const Color& c);
    // Returns what was laid out (for tests and hit boxes).
    // Below the style's size, down to `min_pixel_size`, where it would not fit the box.
    TextLayout text(const std::vector<TextRun>& runs, const Rect& box, const TextStyle& style,
                    int min_pixel_size = 0);

    // The UI model of the current world.
    void paint_canvases();

    FontLibrary& fonts() { return fonts_; }

  private:
    void use_texture(GLuint texture, bool alpha_texture);
    void flush();
    void paint_image(const Image& img, const Rect& r, const Color& c);
    void paint_text(const Text& t, const Rect& r, const Color& multiplier);
    void paint_open_list(const Dropdown& d);

    TextureCache& textures_;
    StreamBuffer& buffer_;
    FrameStats& stats_;
    std::string error_;
    Program program_;
    GLint view_proj_ = -1, main_tex_ = -1, color_ = -1, alpha_texture_ = -1;
    Program flat_program_;  // for quads of the white texture
    GLint flat_view_proj_ = -1, flat_color_ = -1;
    FontLibrary fonts_;
    std::vector<StreamVertex> vertices_;
    // Per-frame scratch of paint_canvases, kept to avoid reallocating.
    std::unordered_map<const Graphic*, Color> tints_;
    std::vector<const Dropdown*> open_lists_;
    GLuint texture_ = 0;
    bool alpha_texture_on_ = false;
    bool active_ = false;
};

}  // namespace eng::gl
