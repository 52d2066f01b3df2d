#pragma once
// Meshes and textures uploaded from their main-memory copies, re-uploaded when their version
// rises and freed once the last owner lets go of them (checked by purge()).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace eng::gl {

// Vertex attribute slots shared by every program.
enum Attribute : GLuint {
    attr_position = 0,
    attr_normal = 1,
    attr_uv = 2,
    attr_color = 3,
    attr_model = 4,         // 4 slots: 4..7
    attr_normal_matrix = 8  // 3 slots: 8..10
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
};

class MeshCache {
  public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded mesh (uploading or refreshing it first); null for a mesh with no triangles
    // or one that fails Mesh::validate() (logged once per change).
    const GpuMesh* get(const MeshPtr& mesh);
    // Frees meshes nobody holds any more.
    void purge();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        GpuMesh gpu;
        std::uint64_t checked_version = 0;  // of the mesh last validated (and uploaded if valid)
        bool valid = false;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture name; a 1x1 white texture for null.
    GLuint get(const TexturePtr& texture);
    // Uploads an RGBA8 image not owned by a Texture (font atlases, generated sprites).
    static GLuint create(int width, int height, const void* rgba, bool smooth, bool repeat);
    void purge();

  private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace eng::gl
