/*
 * Turns loose triangles built on the CPU into draw calls. Callers fill a vector with stream_vertex
 * and push_quad, then StreamBuffer uploads it whole and draws it in one call. The program,
 * textures and blend state must be set beforehand, since draw binds only its vertex array and
 * buffer.
 */
#include "engine/render/gl/gl_stream.hpp"

#include <cstddef>

#include "engine/render/gl/gl_mesh_cache.hpp"

namespace eng::gl {

StreamVertex stream_vertex(const Vector3& p, const Vector2& uv,
                           const std::array<std::uint8_t, 4>& c) {
    return {p.x, p.y, p.z, uv.x, uv.y, {c[0], c[1], c[2], c[3]}};
}

StreamBuffer::StreamBuffer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    glEnableVertexAttribArray(attr_position);
    glVertexAttribPointer(attr_position, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(StreamVertex, x)));
    glEnableVertexAttribArray(attr_uv);
    glVertexAttribPointer(attr_uv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(StreamVertex, u)));
    glEnableVertexAttribArray(attr_color);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(attr_color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(StreamVertex, rgba)));
    glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

bool StreamBuffer::draw(const std::vector<StreamVertex>& vertices) {
    if (vertices.empty())
        return false;
    glBindVertexArray(vao_);
    // The vertex array does not record the GL_ARRAY_BUFFER binding, so the uploads below need it
    // bound again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = vertices.size() * sizeof(StreamVertex);
    // Orphan the old storage so the driver need not wait for draws still reading it.
    if (bytes > capacity_)
        capacity_ = bytes * 2;
    // Doubling leaves room to grow: 3000 bytes against a capacity of 2000 allocates 6000, and a
    // later 5000 keeps that size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    return true;
}

// Corners must run around the outline, as the triangles abc and acd share the diagonal a-c.
void push_quad(std::vector<StreamVertex>& out, const StreamVertex& a, const StreamVertex& b,
               const StreamVertex& c, const StreamVertex& d) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(a);
    out.push_back(c);
    out.push_back(d);
}

}  // namespace eng::gl
