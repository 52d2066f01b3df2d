#pragma once
// Procedural primitive meshes, centred on the origin, white vertex colours, outward faces.
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/render/mesh.hpp"

namespace eng {

MeshPtr make_box(const Vector3& size = Vector3{1.0f});

struct BevelledBoxOptions {
    float bevel = 0.05f;  // metres cut off every edge (at most a third of the smallest side)
    // Texture coordinates in metres along each face (for materials that repeat per metre),
    // else 0..1 across each face.
    bool metric_uvs = false;
    // The top and bottom in a second sub-mesh (a roof material apart from the walls).
    bool caps_apart = false;
};
// A box of this size whose edges and corners are chamfered, so light catches them.
MeshPtr make_bevelled_box(const Vector3& size, const BevelledBoxOptions& options = {});
// A UV sphere: `segments` around the Y axis, `rings` from pole to pole.
MeshPtr make_sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y; `height` is the whole length including both hemispheres.
MeshPtr make_capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                     int hemisphere_rings = 8);
MeshPtr make_cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// In the XZ plane facing +Y, `subdivisions` cells a side.
MeshPtr make_plane(const Vector2& size = Vector2{10.0f}, int subdivisions = 10);
// The same with its own number of cells along X and along Z (a long strip needs few across).
MeshPtr make_plane(const Vector2& size, int cells_x, int cells_z);
// The same plane left open over `holes` (rectangles of the plane, x across and y along its Z),
// with cells at most `max_cell` metres a side. Ground that something else lies on (a street)
// is best left out: a software rasteriser pays for every pixel the hidden ground would cover.
// Grid lines run along the holes' edges, so neighbouring cells share their corners (no cracks);
// texture coordinates are those of the whole plane.
MeshPtr make_plane_with_holes(const Vector2& size, float max_cell, const std::vector<Rect>& holes);
// In the XY plane facing -Z (towards a camera looking along +Z).
MeshPtr make_quad(const Vector2& size = Vector2{1.0f});

}  // namespace eng
