#pragma once
// Geometry rebuilt every frame (particles, trails, UI): triangles of position, uv and colour
// streamed into one dynamic buffer.
#include <array>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace eng::gl {

struct StreamVertex {
    float x, y, z;
    float u, v;
    std::uint8_t rgba[4];
};

StreamVertex stream_vertex(const Vector3& p, const Vector2& uv,
                           const std::array<std::uint8_t, 4>& c);

class StreamBuffer {
  public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Uploads and draws the triangles; returns false when there was nothing to draw.
    bool draw(const std::vector<StreamVertex>& vertices);

  private:
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
};

// Two triangles a-b-c, a-c-d.
void push_quad(std::vector<StreamVertex>& out, const StreamVertex& a, const StreamVertex& b,
               const StreamVertex& c, const StreamVertex& d);

}  // namespace eng::gl
