#pragma once
// What a view's collect reads of each drawn sub-mesh, kept in one flat table instead of being
// asked of the renderer components every frame. A renderer owns one slot per material slot it
// draws and writes them when it is enabled, when its transform's version, its mesh's version or
// its materials change; the table itself knows nothing of scene objects.
#include <cstdint>
#include <vector>

#include "engine/math/bounds.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/material_block.hpp"
#include "engine/render/mesh.hpp"

namespace eng {

struct RenderInstance {
    MeshPtr mesh;                             // null in a free slot
    const MaterialBlock* material = nullptr;  // null: this sub-mesh draws nothing
    SubMesh submesh;
    Matrix4 matrix{1.0f};  // local to world
    Bounds bounds;         // world box of the whole mesh
    std::uint32_t layer_bit = 1;
    bool cast_shadows = true;
    // The first slot of its renderer (views count renderers by it).
    bool first = false;
    // The mesh has triangles and every index is in range.
    bool drawable = false;
    // Among equals, drawn in this order (the renderer's enabling, then the sub-mesh).
    std::uint64_t order = 0;
};

class RenderInstances {
  public:
    std::uint32_t claim();
    void release(std::uint32_t slot);
    RenderInstance& operator[](std::uint32_t slot) { return slots_[slot]; }
    const std::vector<RenderInstance>& slots() const { return slots_; }
    std::size_t live_count() const { return slots_.size() - free_.size(); }

  private:
    std::vector<RenderInstance> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace eng
