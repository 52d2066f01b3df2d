/*
 * Checks generated geometry by walking its index buffers three at a time and comparing the
 * triangles with what the shape should be. Primitives are tested for winding, size and texture
 * coordinates, the holed plane for area and cracks, and the builder for how it joins placed parts.
 * Winding is judged by the sign of a dot product between the triangle's cross product and its
 * vertex normals, so both must be right together. Most of the checks call validate first, because
 * the loops index the vertex arrays directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.hpp"
#include "engine/render/primitives.hpp"

using namespace eng;

namespace {

// One row of the primitive table. The mesh is built inside the loop through make, so a failure
// there is reported under the row's name, and size is the full extent expected of the bounds, not
// half of it.
struct PrimitiveCase {
    const char* name;
    std::function<MeshPtr()> make;
    Vector3 size;
};

// Every face of every primitive winds outward (cross(b - a, c - a) along its vertex normals),
// has no zero area, and the bounds match the authored size.
TEST(Mesh, PrimitivesFaceOutwardWithTheirSize) {
    const PrimitiveCase cases[] = {
        {"box",
         [] {
             return make_box({2.0f, 1.0f, 3.0f});
         },
         {2.0f, 1.0f, 3.0f}},
        {"bevelled box",
         [] {
             return make_bevelled_box({2.0f, 1.0f, 3.0f}, {.bevel = 0.1f});
         },
         {2.0f, 1.0f, 3.0f}},
        {"building",
         [] {
             return make_bevelled_box({8.0f, 20.0f, 6.0f},
                                      {.bevel = 0.2f, .metric_uvs = true, .caps_apart = true});
         },
         {8.0f, 20.0f, 6.0f}},
        {"sphere", [] { return make_sphere(0.5f, 12, 8); }, {1.0f, 1.0f, 1.0f}},
        {"capsule", [] { return make_capsule(0.5f, 2.0f, 12, 4); }, {1.0f, 2.0f, 1.0f}},
        {"cylinder", [] { return make_cylinder(0.5f, 2.0f, 12); }, {1.0f, 2.0f, 1.0f}},
        {"plane",
         [] {
             return make_plane({10.0f, 10.0f}, 4);
         },
         {10.0f, 0.0f, 10.0f}},
        {"plane with a hole",
         [] {
             return make_plane_with_holes({10.0f, 10.0f}, 3.0f, {Rect(-1.0f, -2.0f, 2.0f, 4.0f)});
         },
         {10.0f, 0.0f, 10.0f}},
        {"quad",
         [] {
             return make_quad({1.0f, 1.0f});
         },
         {1.0f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshPtr m = c.make();
        EXPECT_EQ(m->validate(), "");
        // Without triangles the loop below would pass having checked nothing.
        ASSERT_GT(m->triangle_count(), 0u);
        for (std::size_t t = 0; t < m->indices.size(); t += 3) {
            const auto a = m->indices[t], b = m->indices[t + 1], cc = m->indices[t + 2];
            const Vector3 face =
                glm::cross(m->positions[b] - m->positions[a], m->positions[cc] - m->positions[a]);
            // The cross product's length is twice the triangle's area, so a collapsed triangle,
            // such as one at a sphere's pole, gives about zero. It has no direction to compare
            // either, so this comes before the winding check.
            ASSERT_GT(glm::length(face), 1e-6f) << "triangle " << t / 3;
            // The three normals are summed because on curved shapes they differ from corner to
            // corner. Their length doesn't matter, as only the sign of the dot product is used.
            const Vector3 n = m->normals[a] + m->normals[b] + m->normals[cc];
            ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3;
        }
        const Vector3 size = m->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    }
}

TEST(Mesh, ABuildingsWallsRepeatPerMetreAndItsRoofIsASecondSlot) {
    const MeshPtr m = make_bevelled_box({8.0f, 20.0f, 6.0f},
                                        {.bevel = 0.2f, .metric_uvs = true, .caps_apart = true});
    ASSERT_EQ(m->submesh_count(), 2u);
    float top_v = 0.0f;
    for (std::size_t i = 0; i < m->positions.size(); ++i)
        if (std::abs(m->normals[i].y) < 0.01f)  // walls
            top_v = std::max(top_v, m->uvs[i].y);
    // With metric_uvs one unit of v is one metre, so the wall's highest v is 20 - 0.2 = 19.8.
    // Without it, v would not grow with the height of the building.
    EXPECT_NEAR(top_v, 20.0f - 0.2f, 1e-4f);  // up to where the roof bevel starts
    // Every roof triangle faces straight up or down.
    const SubMesh roof = m->submesh(1);
    // The submesh is a range in the shared index buffer, so k has to go through indices to reach a
    // vertex; using k on normals directly would read unrelated vertices.
    for (std::uint32_t k = roof.index_start; k < roof.index_start + roof.index_count; ++k)
        EXPECT_NEAR(std::abs(m->normals[m->indices[k]].y), 1.0f, 1e-5f);
}

// Ground under a street: nothing drawn over the hole, everything else covered once, cells no
// larger than asked, and no crack where a cell meets a split neighbour (every edge inside the
// ground is shared by two triangles).
TEST(Mesh, APlaneWithHolesCoversAllButTheHolesWithoutCracks) {
    // The rect's y and height stand for z here. The first hole spans x -3.75 to 8.25 and z -126 to
    // 64, which does not line up with 100 unit cells, so cells have to be split around it.
    const std::vector<Rect> holes = {Rect(-3.75f, -126.0f, 12.0f, 190.0f),
                                     Rect(300.0f, 300.0f, 50.0f, 80.0f)};
    const float half = 1200.0f;
    const MeshPtr m = make_plane_with_holes({2 * half, 2 * half}, 100.0f, holes);
    ASSERT_EQ(m->validate(), "");
    auto in_hole = [&](const Vector2& p) {
        return std::any_of(holes.begin(), holes.end(),
                           [&](const Rect& h) { return h.contains(p); });
    };
    // Summed in double: near 5.7 million a float moves in steps of 0.5, too coarse for the
    // tolerance of 1 used below.
    double area = 0.0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t < m->indices.size(); t += 3) {
        const Vector3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                      c = m->positions[m->indices[t + 2]];
        area += glm::length(glm::cross(b - a, c - a)) / 2.0;
        const Vector3 centre = (a + b + c) / 3.0f;
        // The centre is tested rather than the corners, since corners may rightly lie on a hole's
        // edge.
        EXPECT_FALSE(in_hole({centre.x, centre.z})) << centre.x << "," << centre.z;
        for (int k = 0; k < 3; ++k) {
            const Vector3 p = m->positions[m->indices[t + k]],
                          q = m->positions[m->indices[t + (k + 1) % 3]];
            // The longest edge allowed is the diagonal of a full cell, 100 * sqrt(2), about 141.4.
            EXPECT_LE(glm::length(q - p), 100.0f * std::sqrt(2.0f) + 1e-3f);
            const auto i = m->indices[t + k], j = m->indices[t + (k + 1) % 3];
            // Neighbouring triangles run along their common edge in opposite directions, so the
            // smaller index goes first to give both the same key. Keys are indices, not positions,
            // so two vertices at the same spot count as different edges and would show up as a
            // crack.
            ++edges[{std::min(i, j), std::max(i, j)}];
        }
    }
    // 5,760,000 less 2,280 and 4,000 leaves 5,753,720. A gap would make the sum smaller and an
    // overlap larger, which the centre test alone cannot tell.
    EXPECT_NEAR(area, 4.0 * half * half - 12.0 * 190.0 - 50.0 * 80.0, 1.0);
    auto on_border = [&](const Vector3& p, const Vector3& q) {
        const Vector2 mid{(p.x + q.x) / 2.0f, (p.z + q.z) / 2.0f};
        // The edge's midpoint decides, with z held in mid.y. An inner edge that merely touches the
        // border at one end has its midpoint away from it and does not pass.
        if (std::abs(std::abs(mid.x) - half) < 1e-3f || std::abs(std::abs(mid.y) - half) < 1e-3f)
            return true;
        return std::any_of(holes.begin(), holes.end(), [&](const Rect& h) {
            const bool x_edge =
                std::abs(mid.x - h.min().x) < 1e-3f || std::abs(mid.x - h.max().x) < 1e-3f;
            const bool z_edge =
                std::abs(mid.y - h.min().y) < 1e-3f || std::abs(mid.y - h.max().y) < 1e-3f;
            const bool along_z = mid.y >= h.min().y && mid.y <= h.max().y;
            const bool along_x = mid.x >= h.min().x && mid.x <= h.max().x;
            // Being level with a hole's side is not enough, because that line runs on across the
            // whole plane. The midpoint must also lie within the length of that side.
            return (x_edge && along_z) || (z_edge && along_x);
        });
    };
    for (const auto& [edge, uses] : edges) {
        // Where a long edge meets a neighbour split in two, the long edge and both halves are used
        // once each, and all three fail here unless they lie on a border. An edge used three
        // times, as overlapping triangles give, is caught as well.
        if (uses != 2) {
            EXPECT_TRUE(on_border(m->positions[edge.first], m->positions[edge.second]))
                << m->positions[edge.first].x << "," << m->positions[edge.first].z << " to "
                << m->positions[edge.second].x << "," << m->positions[edge.second].z;
        }
    }
    // Texture coordinates run across the whole plane as make_plane's do.
    for (std::size_t i = 0; i < m->positions.size(); ++i) {
        // Maps -1200 to 0, the middle to 0.5 and 1200 to 1. The holes must not shift or restart
        // the coordinates.
        EXPECT_NEAR(m->uvs[i].x, m->positions[i].x / (2 * half) + 0.5f, 1e-5f);
        EXPECT_NEAR(m->uvs[i].y, m->positions[i].z / (2 * half) + 0.5f, 1e-5f);
    }
}

// The quad's front is turned against forward, so a camera that looks along forward sees it without
// any rotation.
TEST(Mesh, QuadFacesACameraLookingAlongForward) {
    MeshPtr q = make_quad();
    for (const Vector3& n : q->normals)
        EXPECT_EQ(n, -vec_forward);
}

TEST(Mesh, BuilderAppendsPlacedPartsInSubMeshesWithTint) {
    MeshBuilder b;
    b.set_color(colors::red);
    b.append(*make_box(), glm::translate(Matrix4{1.0f}, Vector3{0.0f, 1.0f, 0.0f}));
    // Called between the two appends: parts added after it go into the second submesh. The colour
    // works the same way and affects only what is appended later.
    b.next_submesh();
    b.set_color(colors::blue);
    // Mirrored: faces must still point out.
    b.append(*make_box(), glm::scale(Matrix4{1.0f}, Vector3{-1.0f, 1.0f, 1.0f}));
    MeshPtr m = b.build("Robot");
    EXPECT_EQ(m->validate(), "");
    ASSERT_EQ(m->submesh_count(), 2u);
    // A box is 6 faces of 2 triangles, so 12 * 3 = 36 indices, and the second part's range starts
    // right where the first ends.
    EXPECT_EQ(m->submesh(0).index_count, 36u);
    EXPECT_EQ(m->submesh(1).index_start, 36u);
    EXPECT_EQ(m->colors.front(), colors::red);
    EXPECT_EQ(m->colors.back(), colors::blue);
    // The first box is raised by 1 and reaches from 0.5 to 1.5, the second stays at -0.5 to 0.5,
    // so the joint bounds run from -0.5 to 1.5.
    EXPECT_NEAR(m->bounds().max().y, 1.5f, 1e-5f);
    EXPECT_NEAR(m->bounds().min().y, -0.5f, 1e-5f);
    // Starts at 36 to look at the mirrored box alone. A negative scale on one axis reverses the
    // winding, so the builder has to swap it back for the faces to agree with the normals.
    for (std::size_t t = 36; t < m->indices.size(); t += 3) {
        const auto a = m->indices[t], bb = m->indices[t + 1], c = m->indices[t + 2];
        const Vector3 face =
            glm::cross(m->positions[bb] - m->positions[a], m->positions[c] - m->positions[a]);
        EXPECT_GT(glm::dot(face, m->normals[a]), 0.0f);
    }
}

TEST(Mesh, ValidateNamesABadIndex) {
    Mesh m;
    m.positions = {vec_zero, vec_right, vec_up};
    // Three vertices allow indices 0 to 2, so 7 is the one that validate must name.
    m.indices = {0, 1, 7};
    EXPECT_NE(m.validate().find("out of range"), std::string::npos);
}

}  // namespace
