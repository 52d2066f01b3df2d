#pragma once
// Assembles meshes vertex by vertex or from other meshes (robots, cars and props are built from
// primitives this way). Triangles wind as Mesh expects: cross(b - a, c - a) points out.
#include <cstdint>
#include <string>

#include "engine/render/mesh.hpp"

namespace eng {

class MeshBuilder {
  public:
    // The colour given to vertices added from now on.
    void set_color(const Color& c) { color_ = c; }
    std::uint32_t add_vertex(const Vector3& position, const Vector3& normal,
                             const Vector2& uv = Vector2{0.0f});
    void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a-b-c and a-c-d.
    void add_quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Adds every triangle of `mesh` placed by `transform` (normals follow its rotation and scale).
    // Vertices without colours take the current colour.
    void append(const Mesh& mesh, const Matrix4& transform = Matrix4{1.0f});
    // Ends the current sub-mesh; the next triangles go to a new one (a new material slot).
    void next_submesh();

    std::uint32_t vertex_count() const {
        return static_cast<std::uint32_t>(mesh_.positions.size());
    }
    // The finished mesh with bounds computed; the builder starts empty again.
    MeshPtr build(std::string name);

  private:
    Mesh mesh_;
    Color color_ = colors::white;
    std::uint32_t submesh_start_ = 0;
};

}  // namespace eng
