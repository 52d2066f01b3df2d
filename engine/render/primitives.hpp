#pragma once
// Procedural primitive meshes, centred on the origin, white vertex colours, outward faces.
#include "engine/render/mesh.hpp"

namespace eng {

MeshPtr make_box(const Vector3& size = Vector3{1.0f});
// A UV sphere: `segments` around the Y axis, `rings` from pole to pole.
MeshPtr make_sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y; `height` is the whole length including both hemispheres.
MeshPtr make_capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                     int hemisphere_rings = 8);
MeshPtr make_cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// In the XZ plane facing +Y, `subdivisions` cells a side.
MeshPtr make_plane(const Vector2& size = Vector2{10.0f}, int subdivisions = 10);
// In the XY plane facing -Z (towards a camera looking along +Z).
MeshPtr make_quad(const Vector2& size = Vector2{1.0f});

}  // namespace eng
