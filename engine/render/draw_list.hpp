#pragma once
// What one view draws: the renderers it sees turned into draw items (material, mesh,
// sub-mesh, placement), opaque ones batched by material and mesh and nearest batches first,
// transparent ones back to front; and the shadow casters a light's frustum holds.
#include <functional>
#include <vector>

#include "engine/render/frustum.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace eng {

class Camera;
class RenderSystem;
class TrailRenderer;

struct DrawItem {
    const Material* material;
    const MeshPtr* mesh;
    SubMesh submesh;
    const Matrix4* model;
    float distance;
    float batch_distance;  // of the batch's nearest member
};

// Drawn in one instanced run: same material, mesh and sub-mesh.
bool same_batch(const DrawItem& a, const DrawItem& b);

struct ViewDraws {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<const TrailRenderer*> trails;
    int visible_renderers = 0;
    int culled_renderers = 0;
};

// Whether the backend can draw a mesh at all (a mesh it refuses is left out and not counted).
using MeshCheck = std::function<bool(const MeshPtr&)>;

// Fills `out` (cleared first) with what `camera` sees through `view_proj`, sorted for drawing.
// Renderers with no material draw with `default_material`.
void collect_view(const RenderSystem& model, const Camera& camera, const Matrix4& view_proj,
                  const Material& default_material, const MeshCheck& drawable, ViewDraws& out);

// The lit opaque items inside `frustum` that cast shadows, grouped by mesh.
void collect_casters(const RenderSystem& model, const Camera& camera, const Frustum& frustum,
                     const Material& default_material, const MeshCheck& drawable,
                     std::vector<DrawItem>& out);

}  // namespace eng
