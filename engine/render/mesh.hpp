#pragma once
// A mesh in main memory: vertex streams, triangle indices and sub-meshes (one per material slot).
// Front faces wind clockwise seen from the front, i.e. cross(b - a, c - a) points out of the
// surface in the left-handed world frame. Renderers upload it again whenever version() rises.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace eng {

struct SubMesh {
    std::uint32_t index_start = 0;
    std::uint32_t index_count = 0;
};

class Mesh {
  public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // Streams are public to fill in place; call mark_changed() (or a recalculate) afterwards.
    // normals, uvs and colors are either empty or as long as positions.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    // Empty means one sub-mesh over all indices.
    std::vector<SubMesh> submeshes;

    std::size_t vertex_count() const { return positions.size(); }
    std::size_t triangle_count() const { return indices.size() / 3; }
    std::size_t submesh_count() const { return submeshes.empty() ? 1 : submeshes.size(); }
    SubMesh submesh(std::size_t i) const;

    const Bounds& bounds() const { return bounds_; }
    void recalculate_bounds();
    // Area-weighted face normals summed at each vertex.
    void recalculate_normals();
    // Empty when the streams agree and every index is in range; otherwise what is wrong.
    std::string validate() const;
    // Has triangles and validates; worked out once per version.
    bool drawable() const;

    std::uint64_t version() const { return version_; }
    void mark_changed() { ++version_; }

  private:
    std::string name_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable std::uint64_t drawable_checked_ = 0;  // the version drawable_ was found for
    mutable bool drawable_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
