#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/trail_renderer.hpp"

namespace eng {

bool same_batch(const DrawItem& a, const DrawItem& b) {
    return a.material == b.material && a.mesh->get() == b.mesh->get() &&
           a.submesh.index_start == b.submesh.index_start &&
           a.submesh.index_count == b.submesh.index_count;
}

namespace {

void sort_for_drawing(ViewDraws& out) {
    auto& opaque = out.opaque;
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->render_queue(), qb = b.material->render_queue();
        if (qa != qb)
            return qa < qb;
        if (a.material != b.material)
            return a.material < b.material;
        if (a.mesh->get() != b.mesh->get())
            return a.mesh->get() < b.mesh->get();
        return a.submesh.index_start < b.submesh.index_start;
    });
    // Batches nearest first, so what they hide is rejected by the depth test before it is
    // shaded (software rasterisers spend most of a frame shading): a batch goes by its nearest
    // member, which draws the ground under everything standing on it last.
    for (std::size_t first = 0; first < opaque.size();) {
        std::size_t end = first + 1;
        float nearest = opaque[first].distance;
        while (end < opaque.size() && same_batch(opaque[end], opaque[first]))
            nearest = std::min(nearest, opaque[end++].distance);
        for (std::size_t i = first; i < end; ++i)
            opaque[i].batch_distance = nearest;
        first = end;
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->render_queue(), qb = b.material->render_queue();
        if (qa != qb)
            return qa < qb;
        return a.batch_distance < b.batch_distance;
    });
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         const int qa = a.material->render_queue(), qb = b.material->render_queue();
                         if (qa != qb)
                             return qa < qb;
                         return a.distance > b.distance;
                     });
}

}  // namespace

void collect_view(const RenderSystem& model, const Camera& camera, const Matrix4& view_proj,
                  const Material& default_material, const MeshCheck& drawable, ViewDraws& out) {
    out.opaque.clear();
    out.transparent.clear();
    out.trails.clear();
    out.visible_renderers = out.culled_renderers = 0;
    const Frustum frustum(view_proj);
    const Vector3 eye = camera.transform().position();
    for (Renderer* r : model.renderers()) {
        if ((camera.culling_mask & (1u << r->game_object().layer())) == 0)
            continue;
        if (const auto* trail = dynamic_cast<const TrailRenderer*>(r)) {
            if (trail->points().size() >= 2 && frustum.intersects(trail->bounds()))
                out.trails.push_back(trail);
            continue;
        }
        const auto* mr = dynamic_cast<const MeshRenderer*>(r);
        const MeshFilter* filter = mr ? mr->mesh_filter() : nullptr;
        if (filter == nullptr || !filter->mesh())
            continue;
        const Mesh& mesh = *filter->mesh();
        const Bounds bounds = mr->bounds();
        if (!frustum.intersects(bounds) || camera.too_small_to_draw(bounds)) {
            ++out.culled_renderers;
            continue;
        }
        if (!drawable(filter->mesh()))
            continue;
        ++out.visible_renderers;
        const Matrix4& world = mr->transform().local_to_world();
        const float distance = glm::distance(eye, Vector3(world[3]));
        const auto& slots = mr->shared_materials();
        const std::size_t count = slots.empty() ? 1 : std::min(slots.size(), mesh.submesh_count());
        for (std::size_t s = 0; s < count; ++s) {
            const Material* m = slots.empty() ? &default_material : slots[s].get();
            if (m == nullptr)
                continue;
            auto& list = m->transparent() ? out.transparent : out.opaque;
            list.push_back({m, &filter->mesh(), mesh.submesh(s), &world, distance, distance});
        }
    }
    sort_for_drawing(out);
}

void collect_casters(const RenderSystem& model, const Camera& camera, const Frustum& frustum,
                     const Material& default_material, const MeshCheck& drawable,
                     std::vector<DrawItem>& out) {
    out.clear();
    for (Renderer* r : model.renderers()) {
        if (!r->cast_shadows || (camera.culling_mask & (1u << r->game_object().layer())) == 0)
            continue;
        const auto* mr = dynamic_cast<const MeshRenderer*>(r);
        const MeshFilter* filter = mr ? mr->mesh_filter() : nullptr;
        if (filter == nullptr || !filter->mesh() || !frustum.intersects(mr->bounds()))
            continue;
        if (!drawable(filter->mesh()))
            continue;
        const Mesh& mesh = *filter->mesh();
        const auto& slots = mr->shared_materials();
        const std::size_t count = slots.empty() ? 1 : std::min(slots.size(), mesh.submesh_count());
        for (std::size_t s = 0; s < count; ++s) {
            const Material* m = slots.empty() ? &default_material : slots[s].get();
            if (m == nullptr || m->transparent() || !m->lit())
                continue;
            // No material: a depth pass batches by mesh alone.
            out.push_back({nullptr, &filter->mesh(), mesh.submesh(s),
                           &mr->transform().local_to_world(), 0.0f, 0.0f});
        }
    }
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(*a.mesh, a.submesh.index_start) < std::tie(*b.mesh, b.submesh.index_start);
    });
}

}  // namespace eng
