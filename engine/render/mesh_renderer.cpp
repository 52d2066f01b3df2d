/*
 * Supplies the base Renderer with the mesh and world box of the object's MeshFilter, looked up
 * afresh on each call; without a filter or mesh, the box is the base class's at the object's
 * position.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/mesh_filter.hpp"

namespace eng {

void MeshRenderer::describe(ClassDescriber& d) {
    Renderer::describe(d);
}

MeshFilter* MeshRenderer::mesh_filter() const {
    return game_object().get_component<MeshFilter>();
}

MeshPtr MeshRenderer::drawn_mesh() const {
    const MeshFilter* f = mesh_filter();
    return f ? f->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = mesh_filter();
    if (!f || !f->mesh())
        return Renderer::bounds();
    return f->mesh()->bounds().transformed(transform().local_to_world());
}

}  // namespace eng
