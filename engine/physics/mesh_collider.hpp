#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/collider.hpp"

namespace eng {

// A static triangle mesh (level geometry). Indices come in threes; a mesh whose indices are out of
// range is refused with an error and the collider stays empty.
class MeshCollider final : public Collider {
    ENG_COMPONENT(MeshCollider)
    static void describe(ClassDescriber& d);

    void set_mesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int triangle_count() const { return static_cast<int>(indices_.size() / 3); }

    ColliderShape shape() const override;

  private:
    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace eng
