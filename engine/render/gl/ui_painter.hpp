#pragma once
// Draws the user interface over the 3D view, in screen pixels (origin bottom-left): filled and
// textured rectangles and shapes and laid-out text, for the canvases and the overlays (ads).
// Quads that share a texture go out in one draw.
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/gl/font.hpp"
#include "engine/render/gl/frame_stats.hpp"
#include "engine/render/gl/gl_mesh_cache.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gl_stream.hpp"
#include "engine/render/gl/text_layout.hpp"

namespace eng::gl {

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

    // The texture a sprite's image is drawn from.
    GLuint texture(const TexturePtr& t) { return textures_.get(t); }

    FontLibrary& fonts() { return fonts_; }

  private:
    void use_texture(GLuint texture, bool alpha_texture);
    void flush();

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
    GLuint texture_ = 0;
    bool alpha_texture_on_ = false;
    bool active_ = false;
};

}  // namespace eng::gl
