/*
 * Filters the render-instance table down to the draws one view or one shadow pass needs, then
 * sorts them. Opaque draws are sorted twice: first to bring batch members together, then to order
 * whole batches by distance. The draws hold pointers to the table's meshes and matrices, so the
 * table must stay unchanged while a list is in use.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <tuple>

namespace eng {

bool same_batch(const MeshDraw& a, const MeshDraw& b) {
    // Compares the meshes themselves, because each instance holds its own MeshPtr and the
    // addresses of those differ.
    return a.material == b.material && a.mesh->get() == b.mesh->get() &&
           a.submesh.index_start == b.submesh.index_start &&
           a.submesh.index_count == b.submesh.index_count;
}

namespace {

void sort_for_drawing(ViewDraws& out) {
    auto& opaque = out.opaque;
    std::sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        const int qa = a.material->render_queue, qb = b.material->render_queue;
        if (qa != qb)
            return qa < qb;
        if (a.material != b.material)
            return a.material < b.material;
        if (a.mesh->get() != b.mesh->get())
            return a.mesh->get() < b.mesh->get();
        if (a.submesh.index_start != b.submesh.index_start)
            return a.submesh.index_start < b.submesh.index_start;
        // The order breaks ties, so equal draws come out the same way each frame.
        return a.order < b.order;
    });
    // Batches nearest first, so what they hide is rejected by the depth test before it is
    // shaded (software rasterisers spend most of a frame shading): a batch goes by its nearest
    // member, which draws the ground under everything standing on it last.
    for (std::size_t first = 0; first < opaque.size();) {
        std::size_t end = first + 1;
        float nearest = opaque[first].distance;
        while (end < opaque.size() && same_batch(opaque[end], opaque[first]))
            nearest = std::min(nearest, opaque[end++].distance);
        // Every member gets the batch's smallest distance: members at 9, 3 and 5 all get 3, so the
        // next sort moves them as one block.
        for (std::size_t i = first; i < end; ++i)
            opaque[i].batch_distance = nearest;
        first = end;
    }
    // Has to be stable: two batches with the same nearest distance would otherwise be free to
    // interleave and break their instanced runs.
    std::stable_sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        const int qa = a.material->render_queue, qb = b.material->render_queue;
        if (qa != qb)
            return qa < qb;
        return a.batch_distance < b.batch_distance;
    });
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) {
                         const int qa = a.material->render_queue, qb = b.material->render_queue;
                         if (qa != qb)
                             return qa < qb;
                         // Farthest first within a queue, since blending needs what lies behind to
                         // be drawn already. Material and mesh play no part here.
                         if (a.distance != b.distance)
                             return a.distance > b.distance;
                         return a.order < b.order;
                     });
}

}  // namespace

void collect_view(const RenderInstances& table, const ViewCull& view, ViewDraws& out) {
    out.opaque.clear();
    out.transparent.clear();
    out.visible_renderers = out.culled_renderers = 0;
    const Frustum frustum(view.view_proj);
    for (const RenderInstance& in : table.slots()) {
        if (!in.mesh || (view.culling_mask & in.layer_bit) == 0)
            continue;
        // A renderer's slots share its bounds, so they are kept or culled together.
        if (!frustum.intersects(in.bounds) || view.too_small(in.bounds)) {
            // Counted on the first slot alone, so a renderer with three sub-meshes counts once.
            out.culled_renderers += in.first ? 1 : 0;
            continue;
        }
        if (!in.drawable)
            continue;
        // Counted before the material check, so a renderer whose first slot has no material still
        // counts as visible.
        out.visible_renderers += in.first ? 1 : 0;
        if (in.material == nullptr)
            continue;
        // Measured to the translation column of the matrix, which is the model's origin rather
        // than the centre of its bounds.
        const float distance = glm::distance(view.eye, Vector3(in.matrix[3]));
        auto& list = in.material->transparent ? out.transparent : out.opaque;
        list.push_back(
            {in.material, &in.mesh, in.submesh, &in.matrix, distance, distance, in.order});
    }
    sort_for_drawing(out);
}

void collect_casters(const RenderInstances& table, std::uint32_t culling_mask,
                     const Frustum& frustum, std::vector<MeshDraw>& out) {
    out.clear();
    for (const RenderInstance& in : table.slots()) {
        if (!in.mesh || !in.cast_shadows || (culling_mask & in.layer_bit) == 0 || !in.drawable ||
            in.material == nullptr || in.material->transparent || !in.material->lit ||
            !frustum.intersects(in.bounds))
            continue;
        // No material: a depth pass batches by mesh alone.
        out.push_back({nullptr, &in.mesh, in.submesh, &in.matrix, 0.0f, 0.0f, in.order});
    }
    // Casters need no distance order, as a depth pass gains most from long runs of one mesh.
    std::sort(out.begin(), out.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return std::tie(*a.mesh, a.submesh.index_start, a.order) <
               std::tie(*b.mesh, b.submesh.index_start, b.order);
    });
}

}  // namespace eng
