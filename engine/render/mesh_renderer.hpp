#pragma once
// Draws the mesh of the object's MeshFilter with one material per sub-mesh.
#include "engine/render/renderer.hpp"

namespace eng {

class MeshFilter;

class MeshRenderer final : public Renderer {
    ENG_COMPONENT(MeshRenderer)
    static void describe(ClassDescriber& d);

    // The object's MeshFilter, or null.
    MeshFilter* mesh_filter() const;
    Bounds bounds() const override;

  protected:
    MeshPtr drawn_mesh() const override;
};

}  // namespace eng
