#include "engine/navigation/navmesh_tile_check.hpp"

#include <cmath>
#include <cstring>
#include <iterator>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>

namespace eng {
namespace {

// A 32-bit polygon reference holds the salt, the tile and the polygon; Detour wants 10 salt bits.
constexpr unsigned max_tile_and_poly_bits = 22;
constexpr int max_tiles_limit = 1 << 14;
// A detail triangle's fourth byte holds two flag bits per edge; the low one marks an edge on the
// polygon's boundary.
constexpr unsigned any_boundary_edge =
    DT_DETAIL_EDGE_BOUNDARY | (DT_DETAIL_EDGE_BOUNDARY << 2) | (DT_DETAIL_EDGE_BOUNDARY << 4);

std::int64_t align4(std::int64_t n) {
    return (n + 3) & ~std::int64_t{3};
}

// The parts of a tile in Detour's order, as views into its data.
struct TileParts {
    const dtMeshHeader* header = nullptr;
    const float* verts = nullptr;
    const dtPoly* polys = nullptr;
    const dtPolyDetail* detail_meshes = nullptr;
    const float* detail_verts = nullptr;
    const unsigned char* detail_tris = nullptr;
    const dtBVNode* bv_nodes = nullptr;
    const dtOffMeshConnection* off_mesh = nullptr;
};

// Coordinates within a thousand kilometres: Detour's squared distances then stay finite, and a
// nearest-point search always has a nearest candidate.
constexpr float max_coordinate = 1.0e6f;

bool in_range(float v) {
    return std::isfinite(v) && std::fabs(v) <= max_coordinate;
}

bool finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!in_range(v[i]))
            return false;
    return true;
}

std::string check_polys(const TileParts& t) {
    const dtMeshHeader& h = *t.header;
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = t.polys[i];
        const bool off_mesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (p.vertCount > DT_VERTS_PER_POLYGON || p.vertCount < (off_mesh ? 2 : 3))
            return "polygon " + std::to_string(i) + " has a bad vertex count";
        if (off_mesh != (i >= h.offMeshBase))
            return "polygon " + std::to_string(i) + " has the wrong type";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount)
                return "polygon " + std::to_string(i) + " names a vertex past the end";
            const unsigned short nei = p.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount)
                return "polygon " + std::to_string(i) + " names a neighbour past the end";
        }
        if (off_mesh)
            continue;
        const dtPolyDetail& d = t.detail_meshes[i];
        if (std::int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
            std::int64_t{d.triBase} + d.triCount > h.detailTriCount)
            return "detail mesh " + std::to_string(i) + " runs past the end";
        // Nearest-point queries walk the detail triangles and assume there is one.
        if (d.triCount == 0)
            return "detail mesh " + std::to_string(i) + " has no triangles";
        bool boundary = false;
        for (int k = 0; k < d.triCount; ++k) {
            const unsigned char* tri = &t.detail_tris[(d.triBase + k) * 4];
            for (int m = 0; m < 3; ++m)
                if (tri[m] >= p.vertCount + d.vertCount)
                    return "detail mesh " + std::to_string(i) + " names a vertex past the end";
            boundary = boundary || (tri[3] & any_boundary_edge) != 0;
        }
        // The nearest point to a place beside the polygon is sought on these edges.
        if (!boundary)
            return "detail mesh " + std::to_string(i) + " has no boundary edge";
    }
    return {};
}

std::string check_links(const TileParts& t) {
    const dtMeshHeader& h = *t.header;
    // A leaf names its polygon; an inner node, as minus its value, how many nodes to skip.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const int v = t.bv_nodes[i].i;
        if (v >= h.polyCount || (v < 0 && -std::int64_t{v} > h.bvNodeCount - i))
            return "bounding volume node " + std::to_string(i) + " points past the end";
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection& c = t.off_mesh[i];
        if (c.poly < h.offMeshBase || c.poly >= h.polyCount || !finite(c.pos, 6) ||
            !in_range(c.rad))
            return "off-mesh connection " + std::to_string(i) + " is damaged";
    }
    return {};
}

}  // namespace

bool navmesh_coordinate_in_range(float v) {
    return in_range(v);
}

std::string navmesh_grid_problem(float tile_width, float tile_height, int max_tiles,
                                 int max_polys) {
    // Queries visit every tile their box touches: tiles far smaller than any bake makes would
    // make one query visit millions.
    constexpr float min_tile = 0.1f;
    if (!in_range(tile_width) || !in_range(tile_height) || tile_width < min_tile ||
        tile_height < min_tile)
        return "tile size is not between 10 cm and 1000 km";
    if (max_tiles <= 0 || max_tiles > max_tiles_limit || max_polys <= 0)
        return "tile or polygon budget out of range";
    const unsigned bits = dtIlog2(dtNextPow2(static_cast<unsigned>(max_tiles))) +
                          dtIlog2(dtNextPow2(static_cast<unsigned>(max_polys)));
    if (bits > max_tile_and_poly_bits)
        return "tile and polygon budgets too large to address";
    return {};
}

std::string navmesh_tile_problem(const std::vector<std::uint8_t>& tile, int max_polys) {
    if (tile.size() < sizeof(dtMeshHeader))
        return "tile shorter than its header";
    // Detour reads the parts in place, so the data must be aligned as Detour allocates it.
    if (reinterpret_cast<std::uintptr_t>(tile.data()) % alignof(dtMeshHeader) != 0)
        return "tile data misaligned";
    const auto* h = reinterpret_cast<const dtMeshHeader*>(tile.data());
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION)
        return "tile header is not a Detour tile of this version";
    const int counts[] = {h->polyCount,       h->vertCount,       h->maxLinkCount,
                          h->detailMeshCount, h->detailVertCount, h->detailTriCount,
                          h->bvNodeCount,     h->offMeshConCount, h->offMeshBase};
    for (int c : counts)
        if (c < 0)
            return "tile header has a negative count";
    if (h->polyCount > max_polys)
        return "tile has more polygons than the grid allows";
    // Detour sets up the link list by writing the last link, so there must be one.
    if (h->maxLinkCount < 1)
        return "tile has no room for links";
    if (h->offMeshBase > h->polyCount || h->offMeshConCount > h->polyCount - h->offMeshBase ||
        h->detailMeshCount < h->offMeshBase)
        return "tile header counts do not agree";
    if (!finite(h->bmin, 3) || !finite(h->bmax, 3) || !std::isfinite(h->bvQuantFactor))
        return "tile bounds out of range";

    // The layout Detour's addTile assumes, each part padded to 4 bytes; offsets first, so no
    // pointer is formed past the end.
    const auto bytes = [](int count, std::size_t each) {
        return std::int64_t{count} * static_cast<std::int64_t>(each);
    };
    const std::int64_t sizes[] = {bytes(h->vertCount, 12),
                                  bytes(h->polyCount, sizeof(dtPoly)),
                                  bytes(h->maxLinkCount, sizeof(dtLink)),
                                  bytes(h->detailMeshCount, sizeof(dtPolyDetail)),
                                  bytes(h->detailVertCount, 12),
                                  bytes(h->detailTriCount, 4),
                                  bytes(h->bvNodeCount, sizeof(dtBVNode)),
                                  bytes(h->offMeshConCount, sizeof(dtOffMeshConnection))};
    std::int64_t offsets[std::size(sizes)];
    std::int64_t at = align4(sizeof(dtMeshHeader));
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        offsets[i] = at;
        at += align4(sizes[i]);
    }
    if (at != static_cast<std::int64_t>(tile.size()))
        return "tile header counts do not match the length of its data";
    const auto part = [&](int i) { return tile.data() + offsets[i]; };
    TileParts t;
    t.header = h;
    t.verts = reinterpret_cast<const float*>(part(0));
    t.polys = reinterpret_cast<const dtPoly*>(part(1));
    t.detail_meshes = reinterpret_cast<const dtPolyDetail*>(part(3));
    t.detail_verts = reinterpret_cast<const float*>(part(4));
    t.detail_tris = part(5);
    t.bv_nodes = reinterpret_cast<const dtBVNode*>(part(6));
    t.off_mesh = reinterpret_cast<const dtOffMeshConnection*>(part(7));
    if (!finite(t.verts, h->vertCount * 3) || !finite(t.detail_verts, h->detailVertCount * 3))
        return "tile vertices out of range";
    if (std::string problem = check_polys(t); !problem.empty())
        return problem;
    return check_links(t);
}

}  // namespace eng
