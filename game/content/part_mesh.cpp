/*
 * Merges a list of primitive parts into one mesh and puts it on an object with the matching
 * materials. dress_parts goes through the finishes in its outer loop and the parts in its inner
 * one, so that all geometry of a finish falls into a single sub-mesh whatever the order of the
 * parts.
 */
#include "game/content/part_mesh.hpp"

#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/surface_library.hpp"

namespace {

const eng::MeshPtr& primitive(ShapePart::Shape shape) {
    // The order must follow ShapePart::Shape, whose value is used as the index.
    static const std::array<eng::MeshPtr, 3> meshes = {
        eng::make_box(), eng::make_sphere(0.5f, 16, 10), eng::make_cylinder(0.5f, 1.0f, 16)};
    return meshes[static_cast<std::size_t>(shape)];
}

}  // namespace

void dress_parts(eng::GameObject& obj, const std::vector<ShapePart>& parts,
                 const std::vector<Finish>& finishes, const std::string& mesh_name) {
    eng::MeshBuilder builder;
    std::vector<eng::MaterialPtr> slots;
    for (std::size_t f = 0; f < finishes.size(); ++f) {
        bool used = false;
        for (const ShapePart& p : parts) {
            // A part whose finish is outside the list matches in no round and is not drawn, for
            // instance finish 2 when there are two finishes.
            if (p.finish != static_cast<int>(f))
                continue;
            // Read from right to left: the part is turned about its own centre, then moved into
            // place. The size is applied before both, along the part's own axes.
            const glm::mat4 m = glm::translate(glm::mat4(1.0f), p.center) *
                                glm::mat4_cast(eng::euler(p.angles.x, p.angles.y, p.angles.z));
            // Boxes are built at their real size because scaling a finished one would stretch its
            // bevel unevenly. The bevel is a fifth of the smallest side, at most 0.03: a plate 0.1
            // thick gets 0.02.
            if (p.shape == ShapePart::box) {
                // Chamfered plates catch the light along their edges.
                const float smallest = std::min({p.size.x, p.size.y, p.size.z});
                append_in_zone(
                    builder,
                    *eng::make_bevelled_box(p.size, {.bevel = std::min(0.03f, smallest * 0.2f)}), m,
                    finishes[f].zone);
            } else {
                append_in_zone(builder, *primitive(p.shape), glm::scale(m, p.size),
                               finishes[f].zone);
            }
            used = true;
        }
        // An unused finish gets neither a sub-mesh nor a slot, which keeps the two lists in step:
        // if finishes 0 and 2 are used, finish 2's material sits in slot 1.
        if (used) {
            builder.next_submesh();
            slots.push_back(finishes[f].material);
        }
    }
    obj.add_component<eng::MeshFilter>()->set_mesh(builder.build(mesh_name));
    obj.add_component<eng::MeshRenderer>()->set_shared_materials(std::move(slots));
}

eng::MaterialPtr skin_material(const std::string& name, eng::TexturePtr texture,
                               const eng::Color& color) {
    // Painted metal's gloss; the skin's own texture in place of the surface's.
    eng::MaterialPtr m = surface_material("PaintedMetal", name, color);
    m->set_main_texture(std::move(texture));
    return m;
}
