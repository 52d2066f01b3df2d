#pragma once
// What one view draws, collected from the render-instance table: draw items (material block,
// mesh, sub-mesh, placement), opaque ones batched by material and mesh with the nearest
// batches first, transparent ones back to front; and the shadow casters in a light's frustum.
#include <vector>

#include "engine/render/frustum.hpp"
#include "engine/render/material_block.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_instance.hpp"
#include "engine/render/view_cull.hpp"

namespace eng {

struct MeshDraw {
    const MaterialBlock* material;  // null in a depth pass
    const MeshPtr* mesh;
    SubMesh submesh;
    const Matrix4* model;
    float distance;
    float batch_distance;  // of the batch's nearest member
    std::uint64_t order;   // among equals
};

// Drawn in one instanced run: same material, mesh and sub-mesh.
bool same_batch(const MeshDraw& a, const MeshDraw& b);

struct ViewDraws {
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    int visible_renderers = 0;
    int culled_renderers = 0;
};

// Fills `out` (cleared first) with what the view sees, sorted for drawing.
void collect_view(const RenderInstances& table, const ViewCull& view, ViewDraws& out);

// The lit opaque sub-meshes inside `frustum` on the layers of `culling_mask` that cast
// shadows, grouped by mesh.
void collect_casters(const RenderInstances& table, std::uint32_t culling_mask,
                     const Frustum& frustum, std::vector<MeshDraw>& out);

}  // namespace eng
