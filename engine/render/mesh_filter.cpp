/*
 * Exposes the mesh's name as a read-only property, empty without a mesh.
 */
#include "engine/render/mesh_filter.hpp"

#include "engine/core/field_codec.hpp"

namespace eng {

void MeshFilter::describe(ClassDescriber& d) {
    d.readonly("mesh", &MeshFilter::mesh_name);
}

}  // namespace eng
