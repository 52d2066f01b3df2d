/*
 * Holds the mesh an object draws and marks the object's MeshRenderer stale when that mesh is set
 * or the filter is destroyed, so the renderer rewrites its instances at its next sync.
 */
#include "engine/render/mesh_filter.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace eng {

void MeshFilter::describe(ClassDescriber& d) {
    d.readonly("mesh", &MeshFilter::mesh_name);
}

void MeshFilter::on_destroy() {
    tell_renderer();
}

void MeshFilter::set_mesh(MeshPtr m) {
    mesh_ = std::move(m);
    tell_renderer();
}

void MeshFilter::tell_renderer() const {
    if (MeshRenderer* r = game_object().get_component<MeshRenderer>())
        r->mark_instances_stale();
}

}  // namespace eng
