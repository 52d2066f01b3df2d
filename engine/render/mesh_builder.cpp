/*
 * Collects vertices and triangles in a private Mesh, then moves that mesh out as a shared one.
 * Each vertex adds an entry to all four vertex streams, which keeps their lengths equal, and
 * triangles refer to the indices add_vertex() returned. Sub-meshes are cut by position in the
 * index list, so triangles must be added in slot order with next_submesh() between groups.
 */
#include "engine/render/mesh_builder.hpp"

#include <glm/gtc/matrix_inverse.hpp>

namespace eng {

std::uint32_t MeshBuilder::add_vertex(const Vector3& position, const Vector3& normal,
                                      const Vector2& uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color_);
    return vertex_count() - 1;
}

void MeshBuilder::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::add_quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    add_triangle(a, b, c);
    add_triangle(a, c, d);
}

// The source's own sub-mesh list is not carried over; all its triangles join the sub-mesh being
// built.
void MeshBuilder::append(const Mesh& mesh, const Matrix4& transform) {
    // Taken before any vertex is added, since the source's indices are shifted by it: with 10
    // vertices present, source index 2 becomes 12.
    const std::uint32_t base = vertex_count();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the plain matrix would tilt them.
    const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(transform));
    // A mirroring transform turns the winding over; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3 p = Vector3(transform * Vector4(mesh.positions[i], 1.0f));
        Vector3 n = i < mesh.normals.size() ? normal_matrix * mesh.normals[i] : vec_up;
        n = glm::dot(n, n) > 0.0f ? glm::normalize(n) : vec_up;
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{0.0f};
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv);
        // Source colours are tinted by the current colour, so white leaves them as they are.
        mesh_.colors.push_back(i < mesh.colors.size() ? mesh.colors[i] * color_ : color_);
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = base + mesh.indices[t];
        const std::uint32_t b = base + mesh.indices[t + 1];
        const std::uint32_t c = base + mesh.indices[t + 2];
        if (mirrored)
            add_triangle(a, c, b);
        else
            add_triangle(a, b, c);
    }
}

void MeshBuilder::next_submesh() {
    const auto end = static_cast<std::uint32_t>(mesh_.indices.size());
    // If the last cut was at 36 and 60 indices exist now, this records start 36, count 24.
    mesh_.submeshes.push_back(SubMesh{submesh_start_, end - submesh_start_});
    submesh_start_ = end;
}

MeshPtr MeshBuilder::build(std::string name) {
    // Close the last sub-mesh so every triangle belongs to a slot.
    if (!mesh_.submeshes.empty() && submesh_start_ < mesh_.indices.size())
        next_submesh();
    auto out = std::make_shared<Mesh>(std::move(mesh_));
    out->set_name(std::move(name));
    out->recalculate_bounds();
    // A moved-from mesh has no dependable contents, so a fresh one replaces it. The current colour
    // is kept for the next mesh.
    mesh_ = Mesh{};
    submesh_start_ = 0;
    return out;
}

}  // namespace eng
