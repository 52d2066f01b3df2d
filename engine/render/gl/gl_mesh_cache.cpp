/*
 * Turns main-memory meshes and textures into GL objects on first use and hands the same objects
 * back until the source's version changes. Both caches key an entry by the source's address and
 * keep a weak pointer beside it, which tells a live source from a dead one whose address was taken
 * over. get() refreshes an entry in place, so its GL names are reused, and purge() deletes the
 * entries whose source is gone. The destructors make GL calls too, so a context must still be
 * current when the caches die.
 */
#include "engine/render/gl/gl_mesh_cache.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/log.hpp"

namespace eng::gl {

namespace {

// One interleaved vertex as the GPU reads it: 12 + 12 + 8 + 4 = 36 bytes. The attribute pointers
// in upload() take their offsets from this struct, so a field added here also needs an attribute
// there.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

// Packs the separate attribute arrays into one buffer and records the layout in the VAO. The
// number of positions decides the number of vertices; shorter arrays are filled up with an upward
// normal, a zero uv and white.
void upload(GpuMesh& gpu, const Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    std::vector<PackedVertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        PackedVertex& v = vertices[i];
        const Vector3& p = mesh.positions[i];
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        const Vector3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0.0f, 1.0f, 0.0f};
        v.normal[0] = nrm.x;
        v.normal[1] = nrm.y;
        v.normal[2] = nrm.z;
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{0.0f};
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const auto c =
            i < mesh.colors.size() ? mesh.colors[i].to_bytes() : colors::white.to_bytes();
        for (int k = 0; k < 4; ++k)
            v.color[k] = c[static_cast<std::size_t>(k)];
    }
    // The three names are made together, so a zero VAO means none of them exists. On a refresh
    // they are kept and only their contents are replaced.
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertex_buffer);
        glGenBuffers(1, &gpu.index_buffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(attr_position);
    glVertexAttribPointer(attr_position, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(attr_normal);
    glVertexAttribPointer(attr_normal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(attr_uv);
    glVertexAttribPointer(attr_uv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(attr_color);
    // GL_TRUE normalizes the bytes, so a stored 255 reaches the shader as 1.0.
    glVertexAttribPointer(attr_color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    // The index buffer binding is part of the VAO's state, so it has to happen while the VAO is
    // bound; unbinding the VAO first would lose it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Also fine for an entry that was never uploaded, since GL ignores the name 0 when deleting.
void release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertex_buffer);
    glDeleteBuffers(1, &gpu.index_buffer);
    gpu = {};
}

GLuint upload_texture(GLuint id, int width, int height, const void* rgba, bool smooth, bool repeat,
                      bool mipmaps = false) {
    if (id == 0)
        glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Mipmaps keep distant repeats of a pattern from shimmering into noise.
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    // Only minification can use mipmaps; the magnification filter accepts just nearest or linear.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, e] : entries_)
        release(e.gpu);
}

// The returned pointer refers into the map's entry. It survives later insertions but not a purge()
// that erases the entry.
const GpuMesh* MeshCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->positions.empty())
        return nullptr;
    // Creates an empty entry on first sight. Version 0 stands for "never checked", so a mesh needs
    // a non-zero version to be uploaded.
    Entry& e = entries_[mesh.get()];
    // A freed mesh whose address was reused by a new one is a different mesh.
    if (e.owner.expired())
        e.checked_version = 0;
    if (e.checked_version != mesh->version()) {
        // The version is recorded even when the mesh turns out invalid, so a bad mesh is checked
        // and logged once per change and not on each draw.
        e.owner = mesh;
        e.checked_version = mesh->version();
        // An index past the vertices would have the GPU read outside the buffer.
        e.valid = mesh->drawable();
        if (e.valid)
            upload(e.gpu, *mesh);
        else
            log::errorf("Renderer: mesh '{}' is not drawn: {}", mesh->name(), mesh->validate());
    }
    return e.valid ? &e.gpu : nullptr;
}

void MeshCache::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.gpu);
            // erase() returns the next entry, so the iterator is advanced only in the other
            // branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.id);
    if (white_ != 0)
        glDeleteTextures(1, &white_);
}

GLuint TextureCache::create(int width, int height, const void* rgba, bool smooth, bool repeat) {
    return upload_texture(0, width, height, rgba, smooth, repeat);
}

GLuint TextureCache::get(const TexturePtr& texture) {
    if (!texture) {
        // The white pixel is made on first need and then shared by each null lookup.
        if (white_ == 0) {
            const std::uint8_t white[4] = {255, 255, 255, 255};
            white_ = create(1, 1, white, false, true);
        }
        return white_;
    }
    Entry& e = entries_[texture.get()];
    // A new texture at a dead one's address could carry the same version number; resetting ours
    // forces the upload, which reuses the old GL name.
    if (e.id != 0 && e.owner.expired())
        e.version = 0;
    if (e.version != texture->version()) {
        e.owner = texture;
        e.id =
            upload_texture(e.id, texture->width(), texture->height(), texture->pixels().data(),
                           texture->filter != FilterMode::point, texture->wrap == WrapMode::repeat,
                           texture->filter == FilterMode::mipmapped);
        e.version = texture->version();
    }
    return e.id;
}

void TextureCache::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::gl
