/*
 * Generates the basic shapes as finished meshes, most of them centred on the origin, by feeding
 * vertices and triangles to a MeshBuilder. Flat shapes go through add_face() or a grid, and round
 * ones through a profile that add_lathe() turns about the Y axis, with add_disc() closing flat
 * ends. Normals are set as vertices are added, so surfaces that should meet in a hard edge get
 * separate vertices there. Each generator must keep the outward winding Mesh expects, which is why
 * the corner orders below matter.
 */
#include "engine/render/primitives.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/mesh_builder.hpp"

namespace eng {
namespace {

constexpr float tau = 2.0f * std::numbers::pi_v<float>;

// One face of a box: centre, outward normal and the up direction of its texture.
void add_face(MeshBuilder& b, const Vector3& center, const Vector3& normal, const Vector3& up,
              const Vector2& half) {
    // With right = normal x up, corners in the order below wind clockwise seen from the front.
    const Vector3 right = glm::cross(normal, up) * half.x;
    const Vector3 v = up * half.y;
    // For normal -Z and up +Y, right is +X: the corners go lower left, upper left, upper right,
    // lower right, with v rising along `up`.
    const auto a = b.add_vertex(center - right - v, normal, {0.0f, 0.0f});
    const auto bb = b.add_vertex(center - right + v, normal, {0.0f, 1.0f});
    const auto c = b.add_vertex(center + right + v, normal, {1.0f, 1.0f});
    const auto d = b.add_vertex(center + right - v, normal, {1.0f, 0.0f});
    b.add_quad(a, bb, c, d);
}

// A point of a profile revolved around Y: distance from the axis, height, normal in the
// (radial, up) plane, and the v texture coordinate.
struct ProfilePoint {
    float radius;
    float y;
    float normal_radial;
    float normal_y;
    float v;
};

// Surface of revolution from a profile listed top to bottom.
void add_lathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const std::uint32_t base = b.vertex_count();
    const int columns = segments + 1;  // the seam is doubled for the texture
    // Vertices are laid out row by row: with 4 segments a row has 5 columns, so row 1, column 2 is
    // base + 7.
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j < columns; ++j) {
            const float phi = tau * static_cast<float>(j) / static_cast<float>(segments);
            const float cs = std::cos(phi), sn = std::sin(phi);
            b.add_vertex(
                {p.radius * cs, p.y, p.radius * sn},
                glm::normalize(Vector3{p.normal_radial * cs, p.normal_y, p.normal_radial * sn}),
                {static_cast<float>(j) / static_cast<float>(segments), p.v});
        }
    }
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int j = 0; j < segments; ++j) {
            const auto at = [&](std::size_t row, int col) {
                return base + static_cast<std::uint32_t>(row * columns + col);
            };
            // The rows must run from top to bottom; the other way round, these triangles would
            // face inwards. a-bb lies on the upper row and c-d on the lower, so at a pole one of
            // these edges shrinks to a point and only the other triangle is kept.
            const auto a = at(k, j), bb = at(k, j + 1), c = at(k + 1, j + 1), d = at(k + 1, j);
            // Rows on the axis (poles) would give zero-area triangles.
            if (profile[k].radius > 0.0f)
                b.add_triangle(a, bb, c);
            if (profile[k + 1].radius > 0.0f)
                b.add_triangle(a, c, d);
        }
    }
}

// A fan around a centre vertex. The first rim point is repeated at the end, so the last triangle
// needs no wrap-around.
void add_disc(MeshBuilder& b, float radius, float y, bool facing_up, int segments) {
    const Vector3 n = facing_up ? vec_up : -vec_up;
    const auto center = b.add_vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const std::uint32_t first = b.vertex_count();
    for (int j = 0; j <= segments; ++j) {
        const float phi = tau * static_cast<float>(j) / static_cast<float>(segments);
        const float cs = std::cos(phi), sn = std::sin(phi);
        b.add_vertex({radius * cs, y, radius * sn}, n, {0.5f + 0.5f * cs, 0.5f + 0.5f * sn});
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t p = first + static_cast<std::uint32_t>(j);
        // The angle runs from +X towards +Z, and X cross Z points down, so an upward disc takes
        // its rim points in reverse.
        if (facing_up)
            b.add_triangle(center, p + 1, p);
        else
            b.add_triangle(center, p, p + 1);
    }
}

// A quarter or half circle of the profile from polar angle `from` to `to` (0 = top).
void add_arc(std::vector<ProfilePoint>& out, float radius, float center_y, float from, float to,
             int steps, float height) {
    // Both ends are included, giving steps + 1 points.
    for (int i = 0; i <= steps; ++i) {
        const float theta = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float s = std::sin(theta), c = std::cos(theta);
        const float y = center_y + radius * c;
        // The top point gets radius 0 exactly, which add_lathe() tests to recognise a pole. v is 1
        // at the top and 0 at the bottom of a shape of this height centred on the origin: y = 1
        // with height 2 gives 1.
        out.push_back({i == 0 && from == 0.0f ? 0.0f : radius * s, y, s, c,
                       height > 0.0f ? 0.5f + y / height : 0.5f});
    }
}

}  // namespace

// Builds flat pieces from shared corner points: six faces, then twelve edge strips and eight
// corner triangles when there is a bevel, 44 triangles in all. Each piece has its own vertices and
// one flat normal, so the bevels are shaded as facets.
MeshPtr make_bevelled_box(const Vector3& size, const BevelledBoxOptions& options) {
    // The minimum size keeps the faces from collapsing, which would leave no normal to compute and
    // a zero divisor in uv_of().
    const Vector3 h = glm::max(size, Vector3{1e-4f}) * 0.5f;
    // At most two thirds of the smallest half-size, so each face keeps some width: a unit cube
    // allows about 0.333.
    const float bevel = std::clamp(options.bevel, 0.0f, std::min({h.x, h.y, h.z}) * 2.0f / 3.0f);
    // Where the face of `axis` meets the corner (sx, sy, sz): on the face, pulled in by the
    // bevel along the other two axes.
    auto face_point = [&](int axis, const Vector3& s) {
        // With half-size 0.5 and bevel 0.1, corner (1, 1, 1) on the X face is (0.5, 0.4, 0.4).
        Vector3 p = s * (h - Vector3{bevel});
        p[axis] = s[axis] * h[axis];
        return p;
    };
    auto uv_of = [&](const Vector3& p, const Vector3& n) {
        // Projected along the normal's largest axis, from the box's lower corner.
        const Vector3 a = glm::abs(n);
        // Metric coordinates are distances from the lower corner, so a texture keeps its density
        // on any box size; otherwise each side spans 0 to 1.
        const Vector3 q = options.metric_uvs ? p + h : (p + h) / (2.0f * h);
        // u is mirrored between opposite sides, so it rises to the viewer's right on both. On a
        // tie, x goes before z and z before y, so an even bevel beside a top face is mapped like a
        // wall.
        if (a.x >= a.y && a.x >= a.z)
            return Vector2{n.x > 0.0f ? q.z : (options.metric_uvs ? 2.0f * h.z : 1.0f) - q.z, q.y};
        if (a.z >= a.y)
            return Vector2{n.z > 0.0f ? (options.metric_uvs ? 2.0f * h.x : 1.0f) - q.x : q.x, q.y};
        return Vector2{q.x, q.z};
    };
    MeshBuilder walls, caps;
    // A flat polygon wound outwards (the box is convex around the origin).
    auto polygon = [&](MeshBuilder& b, std::vector<Vector3> pts) {
        Vector3 n = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
        Vector3 centre{0.0f};
        for (const Vector3& p : pts)
            centre += p;
        // The sum of the points serves as the outward direction, since only the sign matters;
        // callers may therefore list corners in either turning sense, as long as they go round the
        // outline.
        if (glm::dot(n, centre) < 0.0f)
            std::reverse(pts.begin(), pts.end());
        // Computed again because a reversal flips the cross product.
        n = glm::normalize(glm::cross(pts[1] - pts[0], pts[2] - pts[0]));
        std::vector<std::uint32_t> ids;
        for (const Vector3& p : pts)
            ids.push_back(b.add_vertex(p, n, uv_of(p, n)));
        // A fan from the first point: four points give 0-1-2 and 0-2-3.
        for (std::size_t i = 1; i + 1 < ids.size(); ++i)
            b.add_triangle(ids[0], ids[i], ids[i + 1]);
    };
    const float signs[2] = {-1.0f, 1.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // Only the two Y faces count as caps; the bevels around them stay with the walls.
        MeshBuilder& target = options.caps_apart && axis == 1 ? caps : walls;
        for (float side : signs) {
            // The face itself.
            std::vector<Vector3> face;
            // The signs walk round the outline; a crossing order would fold the fan over itself.
            for (const auto& [su, sv] : {std::pair{-1.0f, -1.0f}, std::pair{1.0f, -1.0f},
                                         std::pair{1.0f, 1.0f}, std::pair{-1.0f, 1.0f}}) {
                Vector3 s{0.0f};
                s[axis] = side, s[u] = su, s[v] = sv;
                face.push_back(face_point(axis, s));
            }
            polygon(target, face);
        }
        // Without a bevel the strips have no width and their normals could not be normalised.
        if (bevel <= 0.0f)
            continue;
        // The four edges running along `axis`, between the faces of u and v.
        for (float su : signs)
            for (float sv : signs) {
                // lo and hi are the two ends of one box edge; the strip joins its line on the u
                // face to its line on the v face.
                Vector3 lo{0.0f}, hi{0.0f};
                lo[axis] = -1.0f, hi[axis] = 1.0f;
                lo[u] = hi[u] = su;
                lo[v] = hi[v] = sv;
                polygon(walls, {face_point(u, lo), face_point(u, hi), face_point(v, hi),
                                face_point(v, lo)});
            }
    }
    if (bevel > 0.0f)
        for (float sx : signs)
            for (float sy : signs)
                for (float sz : signs) {
                    const Vector3 s{sx, sy, sz};
                    // The three faces meeting at a corner each give one point of the triangle that
                    // closes it.
                    polygon(walls, {face_point(0, s), face_point(1, s), face_point(2, s)});
                }
    if (!options.caps_apart)
        return walls.build("BevelledBox");
    MeshPtr side = walls.build("BevelledBox");
    MeshBuilder both;
    both.append(*side);
    // Ends slot 0 after the walls; build() then closes slot 1 around the caps.
    both.next_submesh();
    both.append(*caps.build("Caps"));
    return both.build("BevelledBox");
}

MeshPtr make_box(const Vector3& size) {
    MeshBuilder b;
    const Vector3 h = size * 0.5f;
    // Each face has its own four vertices, 24 in all, so normals stay flat. The last argument is
    // half the width along `right`, then half the height along `up`, which is why the X faces take
    // h.z first.
    add_face(b, {0, 0, -h.z}, {0, 0, -1}, vec_up, {h.x, h.y});
    add_face(b, {0, 0, h.z}, {0, 0, 1}, vec_up, {h.x, h.y});
    add_face(b, {-h.x, 0, 0}, {-1, 0, 0}, vec_up, {h.z, h.y});
    add_face(b, {h.x, 0, 0}, {1, 0, 0}, vec_up, {h.z, h.y});
    // The top and bottom need another up direction: vec_up is parallel to their normals and the
    // cross product would vanish.
    add_face(b, {0, h.y, 0}, {0, 1, 0}, vec_forward, {h.x, h.z});
    add_face(b, {0, -h.y, 0}, {0, -1, 0}, -vec_forward, {h.x, h.z});
    return b.build("Cube");
}

MeshPtr make_sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Two rings are the least that give an equator between the poles.
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    add_arc(profile, radius, 0.0f, 0.0f, std::numbers::pi_v<float>, rings, 2.0f * radius);
    profile.back().radius = 0.0f;  // exactly on the axis, whatever the rounding of sin(pi)
    MeshBuilder b;
    add_lathe(b, profile, segments);
    return b.build("Sphere");
}

MeshPtr make_capsule(float radius, float height, int segments, int hemisphere_rings) {
    segments = std::max(segments, 3);
    hemisphere_rings = std::max(hemisphere_rings, 1);
    // The height includes both round ends: radius 0.5 and height 2 leave a half body of 0.5. A
    // height below twice the radius gives a sphere.
    const float half_body = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2.0f * (half_body + radius);
    const float half_pi = std::numbers::pi_v<float> * 0.5f;
    std::vector<ProfilePoint> profile;
    // Both arcs include the equator angle, one at +half_body and one at -half_body, and the lathe
    // joins these two rows into the straight wall.
    add_arc(profile, radius, half_body, 0.0f, half_pi, hemisphere_rings, total);
    add_arc(profile, radius, -half_body, half_pi, std::numbers::pi_v<float>, hemisphere_rings,
            total);
    // The sine of pi is not exactly 0 in floating point, and the lathe tests the radius to find
    // the pole.
    profile.back().radius = 0.0f;
    MeshBuilder b;
    add_lathe(b, profile, segments);
    return b.build("Capsule");
}

MeshPtr make_cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    MeshBuilder b;
    add_lathe(b, {{radius, h, 1.0f, 0.0f, 1.0f}, {radius, -h, 1.0f, 0.0f, 0.0f}}, segments);
    // The discs bring their own rim vertices with vertical normals, which keeps the edge to the
    // wall sharp.
    add_disc(b, radius, h, true, segments);
    add_disc(b, radius, -h, false, segments);
    return b.build("Cylinder");
}

MeshPtr make_plane(const Vector2& size, int subdivisions) {
    return make_plane(size, subdivisions, subdivisions);
}

// A grid with one shared vertex per crossing, facing up only. Counts below 1 are raised to 1.
MeshPtr make_plane(const Vector2& size, int cells_x, int cells_z) {
    const int nx = std::max(cells_x, 1), nz = std::max(cells_z, 1);
    MeshBuilder b;
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= nz; ++j) {
            const float u = static_cast<float>(i) / static_cast<float>(nx);
            const float v = static_cast<float>(j) / static_cast<float>(nz);
            b.add_vertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, vec_up, {u, v});
        }
    }
    // Vertices run along Z first: with nz = 2 each column holds 3, so (1, 0) is vertex 3. This
    // must match the loop order above.
    const auto at = [nz](int i, int j) { return static_cast<std::uint32_t>(i * (nz + 1) + j); };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j)
            b.add_quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    return b.build("Plane");
}

// Grid lines run along the hole edges, so no cell is partly open and leaving out whole cells cuts
// the holes exactly.
MeshPtr make_plane_with_holes(const Vector2& size, float max_cell, const std::vector<Rect>& holes) {
    // Breakpoints along one axis: the plane's edges and every hole edge inside it, then each
    // interval cut into equal cells no longer than max_cell.
    auto lines = [&](float half, auto edge_of) {
        // For half-size 5, a hole from 1 to 2 and max_cell 4, the cuts are -5, 1, 2, 5 and the
        // lines -5, -2, 1, 2, 5.
        std::vector<float> cuts = {-half, half};
        for (const Rect& h : holes)
            for (float e : edge_of(h))
                if (e > -half && e < half)
                    cuts.push_back(e);
        std::sort(cuts.begin(), cuts.end());
        // Holes sharing an edge give equal cuts, which would make cells of zero width.
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        std::vector<float> out;
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const float length = cuts[i + 1] - cuts[i];
            const int n =
                std::max(1, static_cast<int>(std::ceil(length / std::max(max_cell, 1e-3f))));
            for (int k = 0; k < n; ++k)
                out.push_back(cuts[i] + length * static_cast<float>(k) / static_cast<float>(n));
        }
        // Each interval adds its start but not its end, so the last edge is still to come.
        out.push_back(half);
        return out;
    };
    const std::vector<float> xs = lines(size.x / 2.0f, [](const Rect& h) {
        return std::array<float, 2>{h.min().x, h.max().x};
    });
    // The rectangles' y is the plane's Z.
    const std::vector<float> zs = lines(size.y / 2.0f, [](const Rect& h) {
        return std::array<float, 2>{h.min().y, h.max().y};
    });
    MeshBuilder b;
    // Crossings inside a hole get vertices too; they stay unused, but keep the index formula
    // regular.
    for (float x : xs)
        for (float z : zs)
            b.add_vertex({x, 0.0f, z}, vec_up, {x / size.x + 0.5f, z / size.y + 0.5f});
    const std::size_t nz = zs.size();
    const auto at = [nz](std::size_t i, std::size_t j) {
        return static_cast<std::uint32_t>(i * nz + j);
    };
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
            // The centre lies clear of all grid lines, so rounding at a hole's edge cannot decide
            // the test.
            const Vector2 centre{(xs[i] + xs[i + 1]) / 2.0f, (zs[j] + zs[j + 1]) / 2.0f};
            const bool open = std::any_of(holes.begin(), holes.end(),
                                          [&](const Rect& h) { return h.contains(centre); });
            if (!open)
                b.add_quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
    return b.build("Plane");
}

// One face towards -vec_forward, with no back side.
MeshPtr make_quad(const Vector2& size) {
    MeshBuilder b;
    add_face(b, Vector3{0.0f}, -vec_forward, vec_up, size * 0.5f);
    return b.build("Quad");
}

}  // namespace eng
